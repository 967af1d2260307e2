#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Math.h"

namespace host {

class World;

// The static solid colliders of a world, for baking a navigation mesh from them.
struct StaticGeometry {
    // An oriented box in world space.
    struct Box {
        Vec3 center{0};
        Vec3 halfExtents{0};  // m
        Quat rotation{1, 0, 0, 0};
    };
    // Walkable candidates, world space: 3 indices per triangle, wound so that cross(b - a, c - a)
    // points out of the solid (up for ground: clockwise seen from above).
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    // Solid static colliders on other layers, as boxes around their shapes.
    std::vector<Box> obstacles;
};

// Every enabled, active, non-trigger collider without a rigid body, in hierarchy order. On a
// layer of walkableLayerMask: terrain and meshes give their triangles, boxes their six faces,
// spheres and capsules the faces of their bounding box. On any other layer: boxes, spheres,
// capsules and meshes give an obstacle box; terrain gives nothing.
StaticGeometry collectStaticGeometry(World& world, int walkableLayerMask);

}  // namespace host
