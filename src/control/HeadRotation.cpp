/*
 * Turns the main gun in two steps each frame: straight at the battle's shared target, then a small
 * blend toward the pitch of a helper object aimed at the tracked enemy. TankAutoSight supplies the
 * tracked enemy in its late update, so the value used here dates from the previous frame. Without
 * a gun nothing moves.
 */
#include "control/HeadRotation.h"

#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/render/Camera.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

void HeadRotation::reflect(host::Reflector<HeadRotation>& r) {
    r.field("head", &HeadRotation::head).field("targetCamera", &HeadRotation::targetCamera);
    r.field("headRotation", &HeadRotation::headRotation);
}

void HeadRotation::autoTrackTarget(host::SceneObject* value) {
    if (_autoTrackingTarget.get() != value) _autoTrackingTarget = value;
}

void HeadRotation::OnStart() {
    if (head) headTransform = &head->transform();
    mainCam = host::Camera::main();
    if (const Tank* tank = getComponent<Tank>(); tank && tank->MainGun) Canon = &tank->MainGun->transform();
    if (const TankPlayer* player = GameControl::Instance().tankPlayer(); player && player->tank) {
        HeadSpeed = player->tank->TurretSpeed;
    }
}

void HeadRotation::OnUpdate() {
    if (!Canon) return;
    if (!_autoTrackingTarget) {
        Canon->setLocalRotation(host::math::identity());
        return;
    }
    if (const auto& target = GameControl::Instance().target) Canon->lookAt(target->position());
    if (!headRotation) return;
    host::Transform& pointer = headRotation->transform();
    pointer.lookAt(_autoTrackingTarget->transform().position());
    // Read after the gun's lookAt above, so the blend starts from this frame's aim.
    const host::Quat g = Canon->localRotation();
    const host::Quat h = pointer.localRotation();
    const host::Quat goal(g.w, h.x, 0.0f, 0.0f);  // (w, x, y, z): the pointer's pitch, the gun's w
    // The frame time is the blend factor: 0.02 s moves 2 % of the way.
    Canon->setLocalRotation(host::math::lerp(g, goal, host::Time::deltaTime()));
}
