/*
 * Holds triangle geometry and keeps two derived values in step with it, the bounds and a version
 * number that tells a reader the data changed. set and append refresh both; recalculateNormals
 * raises the version alone, since positions stay put.
 */
#include "host/render/Mesh.h"

#include <algorithm>

namespace host {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    set(std::move(vertices), std::move(indices));
}

void Mesh::set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    updateBounds();
    ++version_;
}

void Mesh::append(const Mesh& other, const Mat4& transform, const Color& tint) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. It
    // needs an invertible transform.
    Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    for (MeshVertex v : other.vertices_) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        v.normal = math::normalized(normalMatrix * v.normal);
        v.colour *= tint;
        vertices_.push_back(v);
    }
    // With 4 vertices already present, the other mesh's index 2 becomes 6.
    for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
    updateBounds();
    ++version_;
}

void Mesh::recalculateNormals() {
    for (MeshVertex& v : vertices_) v.normal = Vec3(0.0f);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        MeshVertex& a = vertices_[indices_[i]];
        MeshVertex& b = vertices_[indices_[i + 1]];
        MeshVertex& c = vertices_[indices_[i + 2]];
        // The cross product's length is twice the triangle's area, so larger faces weigh more in a
        // shared vertex's normal.
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (MeshVertex& v : vertices_) v.normal = math::normalized(v.normal);
    ++version_;
}

void Mesh::updateBounds() {
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
}

}  // namespace host
