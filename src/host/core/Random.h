#pragma once

#include <cstdint>
#include <random>

#include "host/core/Math.h"

namespace host {

// The one seeded random source of a run. The same seed gives the same sequence.
class Random final {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    int range(int minInclusive, int maxExclusive);        // a when b <= a
    float range(float minInclusive, float maxInclusive);  // both ends included
    float value();                                        // [0, 1]
    Quat rotation();                                      // uniform over all rotations
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Vec2 insideUnitCircle();

    // The random source of the current world.
    static Random& current();

private:
    std::uint64_t seed_ = 1;
    std::mt19937 engine_;
};

}  // namespace host
