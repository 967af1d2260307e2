/*
 * Places a camera behind a turret in two stages. A creation routine polls the battle state once
 * per frame until its TankCameraRotation exists, then binds target and Canon. The frame update
 * returns early while target is empty, and afterwards covers a fraction of the remaining gap each
 * frame.
 */
#include "cameras/TankMainCamera.h"

#include "cameras/CameraShakeOffset.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "state/GameControl.h"

void TankMainCamera::reflect(host::Reflector<TankMainCamera>& r) {
    r.field("target", &TankMainCamera::target).field("Canon", &TankMainCamera::Canon);
    r.field("Distance", &TankMainCamera::Distance).field("Offset", &TankMainCamera::Offset);
    r.field("canonVerticalSensitivity", &TankMainCamera::canonVerticalSensitivity);
    r.field("Damping", &TankMainCamera::Damping);
}

void TankMainCamera::OnCreate() {
    thisTransform = transform();
    startRoutine(waitTurret());
}

host::Routine TankMainCamera::waitTurret() {
    GameControl& game = GameControl::Instance();
    while (!game.TankCameraRotation) co_await host::NextFrame{};
    target = game.TankCameraRotation;
    Canon = game.TankCannon;
}

void TankMainCamera::OnUpdate() {
    if (!target) return;
    const float d = static_cast<float>(Distance);
    const host::Vec3 f = target->forward();
    const host::Vec3 p = target->position();
    host::Transform& self = *transform();
    self.lookAt(p + f * d);
    const float elevation = Canon ? Canon->transform().localRotation().x : 0.0f;
    // Rotation x is a quaternion component, not degrees: with the defaults, 0.1 gives 0.5 + 0.1 *
    // 11 = 1.6, which raises the goal by 0.5 * 1.6 = 0.8.
    const float k = Offset.y + elevation * canonVerticalSensitivity;
    const host::Vec3 goal = p - f * d + Offset * k;
    // Capping at 1 lets a very long frame land on the goal instead of overshooting it.
    const float t = host::math::clamp01(Damping * host::Time::deltaTime());
    self.setPosition(self.position() + (goal - self.position()) * t + cameraShakeOffset());
}
