#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's math conventions over glm: left-handed, y up, z forward, x right. Euler angles are in
// degrees and applied z, then x, then y (yaw outermost); read back in [0, 360). Angles passed to
// and returned from these helpers are degrees unless a name says otherwise.
namespace host {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }

Quat euler(Vec3 degrees);
Quat euler(float x, float y, float z);
Vec3 eulerAngles(Quat q);  // each in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
Quat lookRotation(Vec3 forward, Vec3 up = kUp);  // turns +z toward forward
Quat fromToRotation(Vec3 from, Vec3 to);
float angle(Quat a, Quat b);          // 0 when |dot| > 0.999999
Quat slerp(Quat a, Quat b, float t);  // t clamped to [0, 1], result normalised
Quat slerpUnclamped(Quat a, Quat b, float t);
Quat lerp(Quat a, Quat b, float t);  // normalised
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
Quat normalize(Quat q);

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
float lerp(float a, float b, float t);  // t clamped
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);
float pingPong(float t, float length);
float deltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
float sign(float v);  // 1 for v >= 0, else -1
bool approximately(float a, float b);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
// The easing used across the game: value + (goal - value) * clamp01(rate * dt).
float ease(float value, float goal, float rate, float dt);
Vec3 ease(Vec3 value, Vec3 goal, float rate, float dt);
// Rounds to the nearest whole number; exact halves go to the even neighbour.
int roundToInt(float v);
float round(float v);

float magnitude(Vec3 v);
float sqrMagnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
Vec3 normalized(Vec3 v);  // zero for a vector shorter than 1e-5
Vec2 normalized(Vec2 v);
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 clampMagnitude(Vec3 v, float maxLength);
float angle(Vec3 from, Vec3 to);                   // unsigned, degrees
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);  // sign by the left-handed rule about axis
float angle(Vec2 from, Vec2 to);
Vec3 slerp(Vec3 a, Vec3 b, float t);

// Rotates v by q.
inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }

// Translation, rotation and scale into one matrix (column vectors, p' = M p).
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace math

// Colours are RGBA floats in 0..1.
using Color = glm::vec4;

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f, 1};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

// Axis-aligned rectangle: x, y of its lower corner, then width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace host
