#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Camera;
template <class T>
class Reflector;
}  // namespace host

// The player tank's gun head: points the main gun at the target the auto sight hands over, and
// puts the gun back to its rest pose when there is none.
class HeadRotation final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> head;
    host::Ref<host::SceneObject> targetCamera;  // not read
    host::Ref<host::SceneObject> headRotation;  // pointer object turned to look at the target
    host::Ref<host::SceneObject> _autoTrackingTarget;
    float HeadSpeed = 0;  // the player tank's TurretSpeed; not read by the motion
    host::Ref<host::Camera> mainCam;
    host::Ref<host::Transform> Canon;  // the main gun of the tank on this object
    host::Ref<host::Transform> headTransform;

    static void reflect(host::Reflector<HeadRotation>& r);

    host::SceneObject* autoTrackTarget() const { return _autoTrackingTarget.get(); }
    // Stores only a different object.
    void autoTrackTarget(host::SceneObject* value);

    // Before the first frame: binds head, main camera, gun and the player's turret speed.
    void OnStart() override;
    // Every frame: the gun follows the tracked target, or rests.
    void OnUpdate() override;
};
