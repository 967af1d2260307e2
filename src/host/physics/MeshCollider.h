#pragma once

#include <cstdint>
#include <vector>

#include "host/physics/Collider.h"

namespace host {

// A static triangle mesh in the object's frame (3 indices per triangle). Always static, even
// below a rigid body; triangles collide on both sides.
class MeshCollider final : public Collider {
public:
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3) const override { return Vec3(0); }
    float volume(Vec3) const override { return 0; }
    bool canJoinBody() const override { return false; }

    // Fields in content files: those of Collider, vertices, indices.
    static void reflect(Reflector<MeshCollider>& r);

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace host
