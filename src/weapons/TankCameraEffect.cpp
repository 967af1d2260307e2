/*
 * Turns a shake request into an oscillating offset: Shake stores a force weakened by distance, and
 * OnUpdate decays it and multiplies it by a cosine.
 */
#include "weapons/TankCameraEffect.h"

#include <cmath>

#include "host/core/Clock.h"
#include "host/core/Transform.h"
#include "weapons/CameraEffects.h"

namespace {
constexpr float kDecayRate = 5.0f;     // 1/s
constexpr float kShakeFrequency = 80;  // rad/s
}  // namespace

void TankCameraEffect::Shake(host::Vec3 power, host::Vec3 position) {
    if (MaxDistance <= 0) return;
    const float distance = host::math::distance(transform() ? transform()->position() : host::Vec3{0}, position);
    // With MaxDistance 100, a request 25 m away keeps 0.75 of its power.
    const float k = host::math::clamp(MaxDistance - distance, 0.0f, MaxDistance) / MaxDistance;
    forcePower = -power * k;
}

void TankCameraEffect::OnStart() { CameraEffects::CameraFX = this; }

void TankCameraEffect::OnUpdate() {
    // A 0.02 s frame removes a tenth of the force. The clamp stops frames over 0.2 s from
    // overshooting zero.
    forcePower = host::math::lerp(forcePower, host::Vec3{0}, host::math::clamp01(kDecayRate * host::Time::deltaTime()));
    PositionShaker = forcePower * std::cos(kShakeFrequency * static_cast<float>(host::Time::time()));
}

void TankCameraEffect::reflect(host::Reflector<TankCameraEffect>& r) {
    r.field("MaxDistance", &TankCameraEffect::MaxDistance);
}
