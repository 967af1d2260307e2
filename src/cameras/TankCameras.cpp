/*
 * Follows _Target in the late update from a point Distance behind it, while the trigger callbacks
 * shorten and restore Distance. CamstayDistance records how much was taken, so the exit can give
 * it back. The camera list is handled by CameraList, as in TankCamera.
 */
#include "cameras/TankCameras.h"

#include "cameras/CameraList.h"
#include "cameras/CameraShakeOffset.h"
#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"
#include "host/physics/Collider.h"
#include "host/render/Camera.h"

void TankCameras::reflect(host::Reflector<TankCameras>& r) {
    r.field("Cameras", &TankCameras::Cameras).field("Offset", &TankCameras::Offset);
    r.field("Distance", &TankCameras::Distance).field("Damping", &TankCameras::Damping);
    r.field("Uielements", &TankCameras::Uielements).field("TurnSpeedMult", &TankCameras::TurnSpeedMult);
}

void TankCameras::SwitchCameras() { CameraList::switchNext(Cameras, indexCamera); }

void TankCameras::AddCamera(host::Camera* cam) { CameraList::add(Cameras, cam); }

void TankCameras::AddCameras(host::SceneObject& root) { CameraList::addAll(Cameras, root); }

void TankCameras::OnCreate() { AddCamera(getComponent<host::Camera>()); }

void TankCameras::OnLateUpdate() {
    if (!_Target) return;
    const host::Transform& target = _Target->transform();
    const host::Vec3 f = target.forward();
    const host::Vec3 p = target.position();
    host::Transform& self = *transform();
    // Aims as far ahead of the target as the goal lies behind it, from where the rig stands before
    // this frame's move.
    self.lookAt(p + f * Distance);
    // With the defaults and a target at the origin facing +z, the goal is (0, 0.5, -5); a rig 4 m
    // from it closes 2 m this frame.
    const host::Vec3 goal = p - f * Distance + Offset;
    // Per frame, not per second: the rig catches up faster at higher frame rates.
    self.setPosition(self.position() + (goal - self.position()) * host::math::clamp01(Damping) + cameraShakeOffset());
}

// Without this reset the pull-in would stop after its first step.
void TankCameras::OnPhysicsStep() { stepCounted_ = false; }

void TankCameras::OnTriggerEnter(host::Collider& other) {
    if (other.sceneObject()->compareTag("Terrain")) CamMove = true;
}

void TankCameras::OnTriggerStay(host::Collider& /*other*/) {
    // Several colliders may report in one step; only the first counts, or the pull would speed up
    // with their number.
    if (stepCounted_) return;
    stepCounted_ = true;
    // Only entering terrain sets CamMove, so other colliders alone do not pull. From the default 5
    // m, about twenty steps bring Distance near 3 m, where kPullMax stops it.
    if (CamstayDistance < kPullMax && CamMove) {
        Distance -= kPullStep;
        CamstayDistance += kPullStep;
    }
}

void TankCameras::OnTriggerExit(host::Collider& /*other*/) {
    // After six steps this gives 4.4 + 0.6 = 5 m again. Pulling resumes only at the next terrain
    // enter, as CamMove is cleared too.
    Distance += CamstayDistance;
    CamstayDistance = 0;
    CamMove = false;
}
