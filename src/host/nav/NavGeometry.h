#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

class Fnv1a;

// Static input of a navmesh bake, in world space: a triangle soup where each triangle is either
// walkable ground (kept when its slope allows) or part of an obstacle. An obstacle is solid from
// its lowest point up to its surface, so it cuts a hole through whatever it stands on and its top
// is never walkable. Triangles face up when their corners run clockwise seen from above (the
// left-handed convention of the game's meshes).
class NavGeometry final {
public:
    enum class Surface : std::uint8_t { Walkable, Obstacle };

    // Vertices are moved by `transform` (local to world); a mirroring one keeps the faces' sides.
    void addTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices, Surface surface,
                      const glm::mat4& transform = glm::mat4(1.0f));
    // An oriented box; its faces are wound outwards whatever the rotation.
    void addBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation, Surface surface);
    // Walkable terrain: samplesX * samplesZ heights, row by row along +z, each row along +x,
    // the first sample at `origin` (heights are added to origin.y); then moved by `transform`.
    void addHeightfield(const glm::vec3& origin, int samplesX, int samplesZ, glm::vec2 spacing,
                        std::span<const float> heights, const glm::mat4& transform = glm::mat4(1.0f));
    void append(const NavGeometry& other);
    void clear();

    bool hasWalkable() const;
    int triangleCount() const { return static_cast<int>(areas_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }      // 3 per triangle
    const std::vector<Surface>& surfaces() const { return areas_; }   // 1 per triangle
    // Per triangle: for obstacles the lowest y of the obstacle it belongs to (m), else 0.
    const std::vector<float>& obstacleBases() const { return bases_; }
    // Bounds of every vertex; (0,0,0) twice when empty.
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    void hashInto(Fnv1a& hash) const;

private:
    int addVertex(const glm::vec3& v);
    void addTriangle(int a, int b, int c, Surface surface, float base);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Surface> areas_;
    std::vector<float> bases_;
};

}  // namespace host
