/*
 * Builds a Bullet triangle mesh from the collider's vertices and indices. createShape checks the
 * indices, copies the mesh with the scale applied, and wraps the copy in an OwnedMesh that carries
 * both data and shape. Bullet reads that copy through raw pointers, so the buffers must stay in
 * place for the shape's whole life.
 */
#include "host/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "host/content/Reflect.h"
#include "host/core/Log.h"

namespace host {

namespace {

// The scaled copy of the mesh that a shape reads in place.
struct MeshData {
    std::vector<float> vertices;
    std::vector<int> indices;
    // Declared last because its constructor takes pointers and counts from the two vectors above,
    // which must be filled by then.
    btTriangleIndexVertexArray array;
    MeshData(std::vector<float> v, std::vector<int> i)
        : vertices(std::move(v)),
          indices(std::move(i)),
          array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(float)) {}
};

// Base classes are built in order: the data exists before the shape that indexes it.
struct MeshDataHolder {
    std::unique_ptr<MeshData> data;
};

// Destruction runs in reverse, so the Bullet shape goes before the data it points into.
class OwnedMesh final : private MeshDataHolder, public btBvhTriangleMeshShape {
public:
    explicit OwnedMesh(std::unique_ptr<MeshData> mesh)
        : MeshDataHolder{std::move(mesh)}, btBvhTriangleMeshShape(&data->array, true) {}
};

}  // namespace

void MeshCollider::reflect(Reflector<MeshCollider>& r) {
    r.base<Collider>().field("vertices", &MeshCollider::vertices_).field("indices", &MeshCollider::indices_);
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Cuts an unfinished last triangle: 8 indices become 6.
    indices_.resize(indices_.size() / 3 * 3);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(Vec3 scale) const {
    std::vector<int> idx;
    idx.reserve(indices_.size());
    // The count is rounded down again here because loaded fields do not pass through setMesh. One
    // index out of range rejects the whole mesh.
    for (std::size_t k = 0; k < indices_.size() / 3 * 3; ++k) {
        const std::uint32_t i = indices_[k];
        if (i >= vertices_.size()) {
            log::warning("mesh collider '{}' indexes past its vertices", name());
            return nullptr;
        }
        idx.push_back(static_cast<int>(i));
    }
    if (idx.empty()) return nullptr;
    std::vector<float> v;
    v.reserve(vertices_.size() * 3);
    for (const Vec3& p : vertices_) {
        // Scaling the vertices themselves means the shape needs no scale of its own in Bullet.
        const Vec3 s = p * scale;
        v.insert(v.end(), {s.x, s.y, s.z});
    }
    return std::make_unique<OwnedMesh>(std::make_unique<MeshData>(std::move(v), std::move(idx)));
}

}  // namespace host
