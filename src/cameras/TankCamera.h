#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace host {
class AudioListener;
class Camera;
class CameraRig;
template <class T>
class Reflector;
}  // namespace host
class Tank;

// The battle's chase camera and the keeper of the cameras the player switches between. It drives
// the camera rig on `cinCam`: follows the player's turret, looks at the player's tank, flies the
// view in from 50 m behind at the start, widens the view with the tank's speed and shakes it.
// One is registered in Instance (and as the shake relay's camera, TankCameraEffects::CameraFX).
class TankCamera final : public host::Behaviour {
public:
    std::vector<host::Ref<host::Camera>> Cameras;          // switchable, scene cameras first; only grows
    int indexCamera = 0;                                   // the camera chosen by the last switch
    std::vector<host::Ref<host::SceneObject>> Uielements;  // the sight-view UI, shared with the controllers
    host::Ref<host::SceneObject> cinCam;                   // carries the camera rig
    host::Ref<host::CameraRig> cinCamComponent;            // the rig on cinCam
    host::Ref<host::CameraRig> CinCameraOffset;    // the rig whose offset z moves the view; none: cinCamComponent
    float shakeMaxDistance = 100.0f;               // m; shakes from farther have no effect
    host::Ref<host::Camera> camera;                // on this object, or none
    host::Ref<host::AudioListener> audioListener;  // on this object, or none
    host::Ref<Tank> TankPlayer;                    // the player's tank once it exists
    host::Vec3 forcePower{0.0f};                   // current shake strength
    host::Vec3 PositionShaker{0.0f};               // this frame's shake displacement

    static constexpr float kFlyInStart = -50.0f;  // m of offset z at creation
    static constexpr float kFlyInSpeed = 45.0f;   // m/s

    static void reflect(host::Reflector<TankCamera>& r);

    // The registered chase camera; without one, a new detached one (no cameras, no UI list, no
    // rig, shakes nothing), registered in its place.
    static TankCamera& Instance();

    // On creation: starts the view behind, binds camera, listener and rig, registers itself and
    // waits for the player's tank.
    void OnCreate() override;
    // Before the first frame: leaves the tank it came with, takes over from any stand-in main
    // camera of the scene and starts the fly-in.
    void OnStart() override;
    // Every frame: camera fallback, speed field of view, shake.
    void OnUpdate() override;
    // When destroyed: leaves Instance and the shake relay.
    void OnDestroy() override;

    // Selects the next camera of Cameras: only it and its listener stay on.
    void SwitchCameras();
    void AddCamera(host::Camera* cam);  // none: an empty slot; a listed camera is not added again
    // Every camera on root and its active descendants, in hierarchy order.
    void AddCameras(host::SceneObject& root);
    void ClearCameras() { Cameras.clear(); }
    // A shake of strength power caused at a world point; replaces the current shake.
    void Shake(host::Vec3 power, host::Vec3 position);
    std::vector<host::Ref<host::SceneObject>>& _uielements() { return Uielements; }
    // The Uielements list of a chase camera the player controllers took, or an empty list once
    // that camera is gone.
    static std::vector<host::Ref<host::SceneObject>>& uielementsOf(const host::Ref<TankCamera>& chase);

    // The rig offset's z (0 when there is no rig): the view's displacement along its forward axis.
    float offsetZ() const;
    void offsetZ(float z);

private:
    host::Routine WaitTankPlayer();
    host::Routine CamGotoTarget();
    host::CameraRig* offsetRig() const;
    // One main camera in a battle: a scene's stand-in camera tagged "MainCamera" (it shows the
    // field until a player tank is placed) is switched off with its listener.
    void takeOverMainCamera();

    static constexpr const char* kMainCameraTag = "MainCamera";

    float appliedShake_ = 0.0f;  // m of offset z this frame's shake added, taken back next frame
};

// Relays shake requests (from CameraShake effects) to the registered chase camera.
class TankCameraEffects final {
public:
    static inline host::PerWorld<TankCamera> CameraFX;

    // Shakes CameraFX when it holds a live chase camera; otherwise nothing.
    static void Shake(host::Vec3 power, host::Vec3 position);

    TankCameraEffects() = delete;
};

// Why the shake is taken back: the shake displacement moves the view along its axis for one
// frame and is removed the next, so a decayed shake leaves the view where it was. Adding it for
// good would leave a random remainder of up to about the shake's strength after every shot and
// let the view's distance wander over a battle.
