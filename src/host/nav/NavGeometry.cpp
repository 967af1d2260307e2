/*
 * Gathers triangles for a navmesh bake in flat arrays: three floats per vertex, three indices per
 * triangle, and one surface and one base height per triangle. Meshes and boxes go through
 * addVertex() and addTriangle(), which keep the per-triangle arrays in step, and height grids are
 * turned into a mesh first. Winding is settled as triangles are added, because it decides which
 * side faces up. append() joins two collections and hashInto() feeds all four arrays to a hash.
 */
#include "host/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "host/core/Fnv1a.h"

namespace host {

namespace {

glm::vec3 vertexAt(const std::vector<float>& v, int i) { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }

}  // namespace

int NavGeometry::addVertex(const glm::vec3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    // The count already includes the new vertex, so the first one gets index 0.
    return vertexCount() - 1;
}

void NavGeometry::addTriangle(int a, int b, int c, Surface surface, float base) {
    indices_.insert(indices_.end(), {a, b, c});
    areas_.push_back(surface);
    // Walkable triangles store 0 whatever is passed, so callers can hand over their lowest point
    // without looking at the surface.
    bases_.push_back(surface == Surface::Obstacle ? base : 0.0f);
}

void NavGeometry::addTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                               Surface surface, const glm::mat4& transform) {
    // Both checks run before anything is stored, so a bad index list leaves the geometry
    // unchanged.
    if (indices.size() % 3 != 0) throw std::invalid_argument("NavGeometry: index count is not a multiple of 3");
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) throw std::out_of_range("NavGeometry: triangle index past the vertex list");
    // Indices count from the start of the caller's list: with 8 vertices already stored, index 2
    // becomes 10.
    const int base = vertexCount();
    float lowest = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3 p(transform * glm::vec4(vertices[i], 1.0f));
        addVertex(p);
        // The first vertex sets the value, otherwise the initial 0 would win for a mesh wholly
        // above y = 0. The whole call shares this one base, as a single obstacle.
        lowest = i == 0 ? p.y : std::min(lowest, p.y);
    }
    // A mirroring transform, such as a scale of (-1, 1, 1) with determinant -1, turns every
    // triangle over; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const int a = base + static_cast<int>(indices[i]), b = base + static_cast<int>(indices[i + 1]),
                  c = base + static_cast<int>(indices[i + 2]);
        addTriangle(a, mirrored ? c : b, mirrored ? b : c, surface, lowest);
    }
}

void NavGeometry::addBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                         Surface surface) {
    std::array<int, 8> corner{};
    float lowest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The bits of the corner number choose the signs of x, y and z: corner 5 is +x, -y, +z.
        const glm::vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                              (i & 4) ? halfExtents.z : -halfExtents.z);
        const glm::vec3 p = center + rotation * local;
        corner[i] = addVertex(p);
        lowest = i == 0 ? p.y : std::min(lowest, p.y);
    }
    // Each face as two triangles of corner numbers; winding is fixed below against the centre.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        // Corners are listed around the face, so {0, 2, 6, 4} splits along one diagonal into 0, 2,
        // 6 and 0, 6, 4.
        for (const std::array<int, 3> t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
            int a = corner[t[0]], b = corner[t[1]], c = corner[t[2]];
            // The triangle's middle minus the box centre points outwards; a normal against that
            // direction means the corners run the wrong way.
            const glm::vec3 pa = vertexAt(vertices_, a), pb = vertexAt(vertices_, b), pc = vertexAt(vertices_, c);
            // Recast takes cross(b - a, c - a) as the face normal.
            if (glm::dot(glm::cross(pb - pa, pc - pa), (pa + pb + pc) / 3.0f - center) < 0.0f) std::swap(b, c);
            addTriangle(a, b, c, surface, lowest);
        }
    }
}

void NavGeometry::addHeightfield(const glm::vec3& origin, int samplesX, int samplesZ, glm::vec2 spacing,
                                 std::span<const float> heights, const glm::mat4& transform) {
    // The sample counts are tested first, so a negative one never reaches the conversion to an
    // unsigned size.
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ))
        throw std::invalid_argument("NavGeometry: heightfield needs samplesX * samplesZ >= 2x2 heights");
    std::vector<glm::vec3> grid;
    grid.reserve(heights.size());
    // Rows follow each other along z: with 5 samples per row, the sample at x = 2, z = 1 is
    // heights[7]. The step along z is spacing.y.
    for (int z = 0; z < samplesZ; ++z)
        for (int x = 0; x < samplesX; ++x)
            grid.push_back(origin + glm::vec3(x * spacing.x, heights[z * samplesX + x], z * spacing.y));
    std::vector<std::uint32_t> tris;
    // Two triangles per cell: 3 x 3 samples make 4 cells and 24 indices.
    tris.reserve(static_cast<std::size_t>(samplesX - 1) * (samplesZ - 1) * 6);
    for (int z = 0; z + 1 < samplesZ; ++z) {
        for (int x = 0; x + 1 < samplesX; ++x) {
            const auto i00 = static_cast<std::uint32_t>(z * samplesX + x), i10 = i00 + 1;
            const auto i01 = i00 + static_cast<std::uint32_t>(samplesX), i11 = i01 + 1;
            // Clockwise from above: (x, z) -> (x, z + 1) -> (x + 1, z).
            tris.insert(tris.end(), {i00, i01, i10, i10, i01, i11});
        }
    }
    addTriangles(grid, tris, Surface::Walkable, transform);
}

void NavGeometry::append(const NavGeometry& other) {
    // Taken before the vertices are copied, since the other geometry's indices must be shifted by
    // the old count.
    const int base = vertexCount();
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int i : other.indices_) indices_.push_back(base + i);
    areas_.insert(areas_.end(), other.areas_.begin(), other.areas_.end());
    bases_.insert(bases_.end(), other.bases_.begin(), other.bases_.end());
}

void NavGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
    bases_.clear();
}

bool NavGeometry::hasWalkable() const {
    return std::find(areas_.begin(), areas_.end(), Surface::Walkable) != areas_.end();
}

glm::vec3 NavGeometry::boundsMin() const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    // Starting from a real vertex keeps the origin out of the bounds when the geometry lies away
    // from it.
    glm::vec3 m = vertexAt(vertices_, 0);
    for (int i = 1; i < vertexCount(); ++i) m = glm::min(m, vertexAt(vertices_, i));
    return m;
}

glm::vec3 NavGeometry::boundsMax() const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertexAt(vertices_, 0);
    for (int i = 1; i < vertexCount(); ++i) m = glm::max(m, vertexAt(vertices_, i));
    return m;
}

// Order counts: the same triangles added in another sequence generally give another hash.
void NavGeometry::hashInto(Fnv1a& hash) const {
    hash.addRange(std::span<const float>(vertices_));
    hash.addRange(std::span<const int>(indices_));
    hash.addRange(std::span<const Surface>(areas_));
    hash.addRange(std::span<const float>(bases_));
}

}  // namespace host
