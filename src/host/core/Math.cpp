/*
 * Scalar, vector and quaternion helpers over glm, taking and returning angles in degrees and
 * converting to radians inside. They keep no state; smoothDamp() leaves its velocity with the
 * caller. Many degenerate inputs get a fixed answer: a near-zero vector normalises to zero, and a
 * rotation built from one is the identity. The longer functions lean on normalized(), clamp01()
 * and repeat() for this, so a change to those spreads widely.
 */
#include "host/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace host::math {

namespace {
// Wraps into [0, 360). fmod keeps the sign, so -90 needs 360 added to become 270; a tiny negative
// such as -1e-6 rounds to exactly 360 in that sum, which the last test turns into 0.
float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// The rightmost factor acts first: roll, then pitch, then yaw. eulerAngles() takes the matrix
// apart in this same order.
Quat euler(Vec3 d) { return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward); }

Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

Vec3 eulerAngles(Quat q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const Mat3 m = glm::mat3_cast(normalize(q));
    // This entry is minus the sine of the pitch: -0.5 means 30 degrees. Near 1 or -1 the cosine of
    // the pitch vanishes, and yaw and roll can no longer be told apart.
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.999999f) {
        x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: roll folds into yaw
        x = m12 < 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = normalized(axis);
    // The exact comparison works because normalized() returns a true zero vector for input that is
    // too short.
    if (n == Vec3(0)) return identity();
    return glm::angleAxis(degrees * kDegToRad, n);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3(0)) return identity();
    Vec3 x = glm::cross(up, f);
    if (sqrMagnitude(x) < 1e-12f) {
        // forward is parallel to up: any perpendicular right axis will do
        x = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    x = glm::normalize(x);
    // Rebuilt from the other two axes, so the basis is orthonormal even when up is not
    // perpendicular to forward.
    const Vec3 y = glm::cross(f, x);
    return normalize(glm::quat_cast(Mat3(x, y, f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from), b = normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return identity();
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite directions have no usable cross product, so this makes a half turn about some axis
    // perpendicular to a. When a lies along kRight the first candidate is near zero and kUp
    // supplies the axis.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (sqrMagnitude(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), glm::normalize(glm::cross(a, b)));
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle: 0.7071 gives 45, doubled to 90.
    const float d = std::abs(glm::dot(a, b));
    if (d > 0.999999f) return 0.0f;
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat slerpUnclamped(Quat a, Quat b, float t) { return normalize(glm::slerp(a, b, t)); }

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (glm::dot(a, b) < 0) b = -b;
    return normalize(a * (1 - t) + b * t);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

Quat normalize(Quat q) {
    const float len = std::sqrt(glm::dot(q, q));
    if (len < 1e-12f) return identity();
    return q / len;
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding error at the ends.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    // With length 3, an input of 4 gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20. The
    // result is the shorter turn.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target to cross the wrap the short way: 350 towards 10 by 5
    // gives 355. The result is not wrapped, so it can pass 360.
    return moveTowards(current, current + d, maxDelta);
}

float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, and has a floor near 9.5e-7 for
    // values around zero.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), the decay of a critically damped spring over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the goal closer: a maxSpeed of 10 and a smoothTime of 0.5 let the
    // spring see at most 5 units.
    const float change = clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = goal + (change + temp) * e;
    // True when the step reached or passed the real target, which then replaces the result so that
    // the motion does not swing past it.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / deltaTime;
    }
    return out;
}

// The clamp makes a long frame land on the goal instead of beyond it: rate 10 with dt 0.2 would
// otherwise give a factor of 2.
float ease(float value, float goal, float rate, float dt) { return value + (goal - value) * clamp01(rate * dt); }
Vec3 ease(Vec3 value, Vec3 goal, float rate, float dt) { return value + (goal - value) * clamp01(rate * dt); }

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float round(float v) { return std::nearbyint(v); }

float magnitude(Vec3 v) { return std::sqrt(glm::dot(v, v)); }
float sqrMagnitude(Vec3 v) { return glm::dot(v, v); }
float distance(Vec3 a, Vec3 b) { return magnitude(a - b); }

Vec3 normalized(Vec3 v) {
    const float m = magnitude(v);
    return m > kEpsilon ? v / m : Vec3(0);
}

Vec2 normalized(Vec2 v) {
    const float m = std::sqrt(glm::dot(v, v));
    return m > kEpsilon ? v / m : Vec2(0);
}

float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 d = target - current;
    const float m = magnitude(d);
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}

Vec3 projectOnPlane(Vec3 v, Vec3 n) {
    const float s = sqrMagnitude(n);
    if (s < 1e-12f) return v;
    // Dividing by the squared length lets n be of any length, not just a unit normal.
    return v - n * (glm::dot(v, n) / s);
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    const float s = sqrMagnitude(v);
    if (s > maxLength * maxLength) return v / std::sqrt(s) * maxLength;
    return v;
}

float angle(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float a = angle(from, to);
    // The sign tells on which side of the axis the turn runs; a cross product perpendicular to the
    // axis counts as positive.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

float angle(Vec2 from, Vec2 to) { return angle(Vec3(from, 0), Vec3(to, 0)); }

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    const float la = magnitude(a), lb = magnitude(b);
    // A near-zero vector has no direction to turn from, so the blend is linear.
    if (la < kEpsilon || lb < kEpsilon) return lerp(a, b, t);
    const Quat q = fromToRotation(a, b);
    const Quat part = slerpUnclamped(identity(), q, t);
    // Direction and length are blended separately: lengths 2 and 4 at t = 0.5 give length 3,
    // halfway through the turn.
    return part * (a / la) * lerpUnclamped(la, lb, t);
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns applies scale before rotation, and the last column then adds
    // the translation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace host::math
