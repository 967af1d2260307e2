/*
 * Draws everything from one seeded engine, so results depend on the seed and the order of calls.
 * Float ranges, rotations and points build on value(), while integers use the engine directly.
 * Rejection loops consume a varying number of draws.
 */
#include "host/core/Random.h"

#include <cmath>

#include "host/core/World.h"

namespace host {

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    // Folds the high half into the low 32 bits, so seeds differing only up there still diverge.
    engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Bounded draw by rejection keeps the distribution uniform across platforms.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // A multiple of span: for span 10 it is 4294967290, and the six draws from there up are
    // retried to avoid modulo bias.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    std::uint32_t r;
    do {
        r = static_cast<std::uint32_t>(engine_());
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + r % span);
}

float Random::value() { return static_cast<float>(engine_()) / static_cast<float>(UINT32_MAX); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

Quat Random::rotation() {
    // Shoemake's uniform quaternion.
    const float u1 = value(), u2 = value() * 2 * math::kPi, u3 = value() * 2 * math::kPi;
    const float s1 = std::sqrt(1 - u1), s2 = std::sqrt(u1);
    return math::normalize(Quat(s2 * std::cos(u3), s1 * std::sin(u2), s1 * std::cos(u2), s2 * std::sin(u3)));
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (math::sqrMagnitude(p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float m = math::magnitude(p);
        // Points too near the centre are redrawn, keeping the division well away from zero.
        if (m > 1e-3f) return p / m;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Random::current() { return World::current().random(); }

}  // namespace host
