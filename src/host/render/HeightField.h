#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/Math.h"
#include "host/render/Mesh.h"

namespace host {

// A square grid of heights in 0..1 made from seeded fractal noise: rolling hills that always
// come out the same for the same seed and resolution. Spans x 0..size.x and z 0..size.y from
// its origin corner, like Primitives::terrain.
class HeightField final {
public:
    HeightField(int resolution, std::uint32_t seed);  // resolution: samples per side, 2..1025

    int resolution() const { return resolution_; }
    const std::vector<float>& heights() const { return heights_; }  // row-major, z rows of x
    float at(int x, int z) const;                                   // clamped to the grid

    // Bilinear height 0..1 at a point of the unit square (u along x, v along z), clamped.
    float sample(float u, float v) const;

    // The terrain mesh over size (m, x and z), heights scaled by height (m).
    std::shared_ptr<Mesh> mesh(Vec2 size, float height, float uvTiles) const;

private:
    int resolution_;
    std::vector<float> heights_;
};

}  // namespace host
