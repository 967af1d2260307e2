#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/nav/NavBakeSettings.h"

namespace host {

class NavGeometry;
class NavMesh;

// Recast bake of static geometry into one Detour tile. Pure function of its inputs, so its
// output can be cached by their hash (NavMeshCache).
class NavMeshBuilder final {
public:
    // The Detour tile bytes; empty (with a warning) when nothing walkable remains.
    static std::vector<std::uint8_t> bake(const NavGeometry& geometry, const NavBakeSettings& settings);
    // bake() then NavMesh::fromData().
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavBakeSettings& settings);
};

}  // namespace host

// Notes
// - One tile covers the whole scene. At a 0.5 m cell size that is fine up to about 400 x 400 m;
//   Recast's polygon mesh holds at most 65535 vertices.
// - Obstacles are rasterised twice: as their own triangles, and as solid columns from their
//   lowest point up to each surface triangle, so no hollow inside them becomes walkable.
