/*
 * Builds a repeatable landscape by summing octaves of hashed lattice noise and rescaling the
 * result to 0..1. The constructor does all the generating; afterwards point lookups, interpolated
 * sampling and the mesh read the same stored grid.
 */
#include "host/render/HeightField.h"

#include <algorithm>
#include <cmath>

#include "host/render/Primitives.h"

namespace host {

namespace {

// Hashes a lattice point to 0..1. The casts to unsigned matter: the products overflow, which wraps
// for unsigned values but is undefined for signed ones. The low 16 bits are kept, so dividing by
// 65535 can reach exactly 1.
float lattice(int x, int z, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u ^ seed * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float smoothNoise(float x, float z, std::uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x));
    int z0 = static_cast<int>(std::floor(z));
    float fx = x - x0;
    float fz = z - z0;
    // Smoothstep has zero slope at both ends, so neighbouring cells join without a crease; 0.25
    // becomes about 0.156.
    float sx = fx * fx * (3 - 2 * fx);
    float sz = fz * fz * (3 - 2 * fz);
    float a = lattice(x0, z0, seed) + (lattice(x0 + 1, z0, seed) - lattice(x0, z0, seed)) * sx;
    float b = lattice(x0, z0 + 1, seed) + (lattice(x0 + 1, z0 + 1, seed) - lattice(x0, z0 + 1, seed)) * sx;
    return a + (b - a) * sz;
}

}  // namespace

// The lower limit of 2 keeps resolution_ - 1, a divisor below, from being zero.
HeightField::HeightField(int resolution, std::uint32_t seed) : resolution_(std::clamp(resolution, 2, 1025)) {
    heights_.resize(static_cast<std::size_t>(resolution_) * resolution_);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int z = 0; z < resolution_; ++z) {
        for (int x = 0; x < resolution_; ++x) {
            // Four octaves from three hills across the field; the scale does not depend on the
            // resolution, so a finer grid shows the same landscape.
            float u = static_cast<float>(x) / (resolution_ - 1);
            float v = static_cast<float>(z) / (resolution_ - 1);
            float sum = 0.0f;
            float weight = 1.0f;
            float cells = 3.0f;
            for (std::uint32_t octave = 0; octave < 4; ++octave) {
                // Each octave gets its own seed: seed 5 uses 20 to 23 and seed 6 starts at 24, so
                // neighbours share no noise layer. Cell counts run 3, 6, 12, 24.
                sum += weight * smoothNoise(u * cells, v * cells, seed * 4u + octave);
                weight *= 0.45f;
                cells *= 2.0f;
            }
            heights_[static_cast<std::size_t>(z) * resolution_ + x] = sum;
            lowest = std::min(lowest, sum);
            highest = std::max(highest, sum);
        }
    }
    // The floor avoids dividing by zero on a flat field.
    float span = std::max(highest - lowest, 1e-6f);
    for (float& h : heights_) h = (h - lowest) / span;
}

float HeightField::at(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<std::size_t>(z) * resolution_ + x];
}

float HeightField::sample(float u, float v) const {
    float x = std::clamp(u, 0.0f, 1.0f) * (resolution_ - 1);
    float z = std::clamp(v, 0.0f, 1.0f) * (resolution_ - 1);
    int x0 = static_cast<int>(std::floor(x));
    int z0 = static_cast<int>(std::floor(z));
    float fx = x - x0;
    float fz = z - z0;
    // At u = 1, x0 is the last column and x0 + 1 lies past it; at() clamps the index, and fx is 0
    // there anyway. With 5 samples, u = 0.3 gives x0 = 1 and fx = 0.2.
    float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * fx;
    float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * fx;
    return a + (b - a) * fz;
}

std::shared_ptr<Mesh> HeightField::mesh(Vec2 size, float height, float uvTiles) const {
    return Primitives::terrain(heights_, resolution_, resolution_, {size.x, height, size.y}, uvTiles);
}

}  // namespace host
