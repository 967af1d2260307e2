/*
 * Moves the battle view by changing the offset z of one camera rig, and keeps the list of cameras
 * the player switches between. Creation binds the components, registers the camera and starts a
 * routine that waits for the player's tank; the start callback detaches it from the tank and
 * begins the fly-in. The fly-in and the shake both write the same offset z, so each adds to the
 * current value instead of setting it. Shake requests arrive through the TankCameraEffects relay,
 * and OnUpdate lets them fade.
 */
#include "cameras/TankCamera.h"

#include <cmath>

#include "cameras/CameraList.h"
#include "host/audio/AudioListener.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"
#include "host/render/Camera.h"
#include "host/render/CameraRig.h"
#include "state/GameControl.h"
#include "state/PlayerOptions.h"
#include "state/SceneWarnings.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {
host::PerWorld<TankCamera> registered;
}  // namespace

void TankCamera::reflect(host::Reflector<TankCamera>& r) {
    r.field("Cameras", &TankCamera::Cameras).field("Uielements", &TankCamera::Uielements);
    r.field("cinCam", &TankCamera::cinCam).field("CinCameraOffset", &TankCamera::CinCameraOffset);
    r.field("shakeMaxDistance", &TankCamera::shakeMaxDistance);
}

TankCamera& TankCamera::Instance() {
    if (!registered || (!registered->isBare() && !registered->sceneObject())) {
        SceneWarnings::missingInScene("TankCamera::Instance", "chase camera (a detached one stands in)");
        registered = &host::World::current().createBare<TankCamera>();
    }
    return *registered;
}

std::vector<host::Ref<host::SceneObject>>& TankCamera::uielementsOf(const host::Ref<TankCamera>& chase) {
    static std::vector<host::Ref<host::SceneObject>> none;
    if (chase) return chase->Uielements;
    // The fallback list is shared by all callers and handed out by reference, so it is emptied
    // here in case an earlier caller added to it.
    none.clear();
    return none;
}

void TankCamera::OnCreate() {
    camera = getComponent<host::Camera>();
    audioListener = getComponent<host::AudioListener>();
    if (cinCam) cinCamComponent = cinCam->getComponent<host::CameraRig>();
    // Must follow the binding of cinCamComponent: without a CinCameraOffset the offset goes to
    // that rig, and with no rig at all the write is dropped.
    offsetZ(kFlyInStart);
    registered = this;
    TankCameraEffects::CameraFX = this;
    // Added before the wait begins, so this camera comes ahead of the tank's sight camera in the
    // switching order.
    AddCamera(camera.get());
    startRoutine(WaitTankPlayer());
}

void TankCamera::OnStart() {
    // The player tank's template carries the chase camera; it leaves the tank's hierarchy so that
    // the view outlives the tank (the loss page is shown over the battlefield, not over nothing).
    if (transform()->parent()) transform()->setParent(nullptr, true);
    takeOverMainCamera();
    startRoutine(CamGotoTarget());
}

void TankCamera::takeOverMainCamera() {
    // Only a chase camera that itself carries the main tag may switch others off; without this the
    // scene could lose its only main camera.
    if (!camera || !sceneObject()->compareTag(kMainCameraTag)) return;
    for (host::Camera* other : host::Camera::allCameras()) {
        if (other == camera.get() || !other->sceneObject()->compareTag(kMainCameraTag)) continue;
        host::log::info("{}: the chase camera takes over from {}", sceneObject()->name(), other->sceneObject()->name());
        other->setEnabled(false);
        if (auto* listener = other->getComponent<host::AudioListener>()) listener->setEnabled(false);
    }
}

void TankCamera::OnDestroy() {
    // Both registrations are cleared only if they still point here, so a replacement camera stays
    // registered.
    if (registered == this) registered.reset();
    if (TankCameraEffects::CameraFX == this) TankCameraEffects::CameraFX.reset();
}

host::Routine TankCamera::WaitTankPlayer() {
    // Checks once per frame until a player exists. The type is written ::TankPlayer because the
    // member TankPlayer hides it inside this class.
    GameControl& game = GameControl::Instance();
    while (!game.tankPlayer()) co_await host::NextFrame{};
    ::TankPlayer* player = game.tankPlayer();
    AddCamera(player->FpsCamera.get());
    Tank* tank = player->tank.get();
    if (cinCamComponent && tank) {
        cinCamComponent->follow = tank->Turret;
        cinCamComponent->lookAt = &tank->sceneObject()->transform();
    }
    // OnUpdate widens the view only once this is set, by which time the rig already follows the
    // turret.
    TankPlayer = tank;
}

host::Routine TankCamera::CamGotoTarget() {
    // With frames of 1/60 s a step is 0.75 m, so resuming once per frame takes 67 steps from -50
    // and ends at 0.25, up to one step past 0. Without a rig offsetZ() reads 0 and the routine
    // ends at once.
    while (offsetZ() < 0.0f) {
        offsetZ(offsetZ() + kFlyInSpeed * host::Time::deltaTime());
        co_await host::WaitSeconds{0.005f};
    }
}

void TankCamera::OnUpdate() {
    // Covers a switch to an empty slot and a chosen camera that died with its tank: this object's
    // own camera and listener come back on.
    if (!CameraList::anyOn(Cameras)) {
        if (camera) camera->setEnabled(true);
        if (audioListener) audioListener->setEnabled(true);
    }

    const float dt = host::Time::deltaTime();
    if (TankPlayer && cinCamComponent) {
        host::CameraRig& rig = *cinCamComponent;
        // Closes a fraction dt of the gap each frame: from 40 with TankSpeed 10 the goal is 50,
        // and a frame of 0.02 s gives 40.2.
        rig.fieldOfView = host::math::lerp(rig.fieldOfView, TankPlayer->TankSpeed + 40.0f, dt);
    }

    // A frame of 0.02 s takes off a tenth of the strength. The clamp makes frames longer than 0.2
    // s end at zero instead of overshooting and reversing the shake.
    forcePower = forcePower + (host::Vec3(0.0f) - forcePower) * host::math::clamp01(dt * 5.0f);
    // 80 radians per second is about 12.7 swings per second.
    const float c = std::cos(static_cast<float>(host::Time::time()) * 80.0f);
    PositionShaker = forcePower * c;
    // Takes out last frame's shake before adding the new one: 2.3 with 0.3 of old shake and 0.1 of
    // new becomes 2.1. Only the y part of the shake moves the view here.
    offsetZ(offsetZ() - appliedShake_ + PositionShaker.y);
    appliedShake_ = PositionShaker.y;
}

void TankCamera::SwitchCameras() {
    CameraList::switchNext(Cameras, indexCamera);
    // The bounds check covers an empty list, where index 0 is already out of range; an empty slot
    // is traced as a null camera name.
    const host::Camera* chosen = indexCamera < static_cast<int>(Cameras.size()) ? Cameras[indexCamera].get() : nullptr;
    host::trace::emit("view", {{"index", indexCamera},
                               {"camera", chosen ? nlohmann::json(chosen->sceneObject()->name()) : nlohmann::json()}});
}

void TankCamera::AddCamera(host::Camera* cam) { CameraList::add(Cameras, cam); }

void TankCamera::AddCameras(host::SceneObject& root) { CameraList::addAll(Cameras, root); }

void TankCamera::Shake(host::Vec3 power, host::Vec3 position) {
    if (isBare()) return;
    const float d = host::math::distance(transform()->position(), position);
    // Strength falls off linearly: with a limit of 100 m, a source 25 m away gives 0.75 and one at
    // the camera gives 1. shakeMaxDistance is a divisor and must be above 0.
    const float k = (1.0f / shakeMaxDistance) * host::math::clamp(shakeMaxDistance - d, 0.0f, shakeMaxDistance);
    // The player may ask for less shake (or none); the designed shake is the full one.
    forcePower = -power * k * Quorvan::PlayerOptions::shakeFactor();
}

// Both offsetZ overloads go through this choice, so reads and writes reach the same rig.
host::CameraRig* TankCamera::offsetRig() const {
    if (CinCameraOffset) return CinCameraOffset.get();
    return cinCamComponent.get();
}

float TankCamera::offsetZ() const {
    host::CameraRig* rig = offsetRig();
    return rig ? rig->offset.z : 0.0f;
}

void TankCamera::offsetZ(float z) {
    if (host::CameraRig* rig = offsetRig()) rig->offset.z = z;
}

void TankCameraEffects::Shake(host::Vec3 power, host::Vec3 position) {
    if (CameraFX) CameraFX->Shake(power, position);
}
