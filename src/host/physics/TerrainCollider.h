#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/physics/Collider.h"

namespace host {

// Static ground from a grid of heights: samplesX * samplesZ values, row by row along +z, each
// row along +x, `spacing` metres apart; sample (0, 0) lies at the object's origin and heights
// rise along its y axis. Always static, even below a rigid body.
class TerrainCollider final : public Collider {
public:
    // Needs at least 2 x 2 samples and exactly samplesX * samplesZ heights; otherwise the
    // collider has no shape.
    void setHeights(int samplesX, int samplesZ, Vec2 spacing, std::vector<float> heights);
    int samplesX() const { return samplesX_; }
    int samplesZ() const { return samplesZ_; }
    Vec2 spacing() const { return glm::max(glm::abs(spacing_), Vec2(1e-3f)); }  // m along x and z
    const std::vector<float>& heights() const { return heights_; }
    float height(int x, int z) const;  // m, one sample in the object's frame; clamped indices

    // World y of the surface below or above a world point, on the triangles the physics uses;
    // empty outside the grid.
    std::optional<float> sampleHeight(Vec3 worldPoint) const;

    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3 scale) const override;
    float volume(Vec3) const override { return 0; }
    bool canJoinBody() const override { return false; }

    // Fields in content files: those of Collider, samplesX, samplesZ, spacing, heights.
    static void reflect(Reflector<TerrainCollider>& r);

private:
    bool valid() const;
    void measure() const;

    int samplesX_ = 0;
    int samplesZ_ = 0;
    Vec2 spacing_{1};  // m
    std::vector<float> heights_;
    mutable float minHeight_ = 0, maxHeight_ = 0;  // m, of the heights the last shape was built from
};

}  // namespace host

// Notes
// Bullet's heightfield shape is centred on its bounding box, so its origin sits at the middle of
// the grid and halfway between the lowest and highest sample: shapeOrigin() puts it there. The
// shape reads the heights in place, so each shape gets its own copy of the array it was built
// from: new heights never pull data from under a live shape. Each grid cell is split along
// the diagonal from (x + 1, z) to (x, z + 1), as Bullet does by default; sampleHeight and the
// navigation geometry use the same split.
