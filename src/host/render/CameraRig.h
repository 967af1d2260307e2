#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {

class Camera;
template <class T>
class Reflector;

// A virtual camera: places and turns a camera every frame from a follow target and a look-at
// target, so game cameras state where to look and never move the camera themselves.
//
// Each late update, in this order:
// 1. Body: the rig's base point eases toward the follow target's position plus `bodyOffset`
//    (expressed in the frame `binding` names), with `bodyDamping`.
// 2. Aim: the base rotation eases toward looking from the base point at the look-at target
//    (plus `lookAtOffset`), with `aimDamping`.
// 3. Offset extension: the camera sits at base point + base rotation × `offset`, so offset z
//    moves the view along its own forward axis (negative = farther back).
// 4. Lens: the camera's field of view ← `fieldOfView`.
// Damping is a time constant: the remaining gap shrinks by a factor e every `damping` seconds
// of game time (0 snaps). The first frame with a new follow target snaps the body, the first
// with a new look-at target snaps the aim, so a rig handed a target does not sweep across the map.
// A rig takes its base pose from where its camera stands when it first drives it; without a
// follow target the body stays there, without a look-at target the aim stays.
class CameraRig final : public Behaviour {
public:
    enum class Binding {
        World,      // bodyOffset in world axes
        TargetYaw,  // bodyOffset turned by the target's heading on the level (slopes do not swing the view)
        Target,     // bodyOffset turned by the target's full rotation
    };

    Ref<Camera> camera;     // the driven camera; none: the camera on this object
    Ref<Transform> follow;  // where the body goes; none: the body stays
    Ref<Transform> lookAt;  // what the aim turns to; none: the aim stays
    Binding binding = Binding::TargetYaw;
    Vec3 bodyOffset{0, 2, -6};  // m from the follow target
    Vec3 lookAtOffset{0};       // m above (in world axes) the look-at target's origin that the aim turns to
    float bodyDamping = 0.3f;   // s
    float aimDamping = 0.1f;    // s
    Vec3 offset{0};             // m in the view's own axes, added after aim
    float fieldOfView = 60.0f;  // degrees, vertical

    static void reflect(Reflector<CameraRig>& r);

    // After the targets moved this frame: places the camera.
    void OnLateUpdate() override;

    // The base pose, before the offset extension.
    Vec3 basePosition() const { return basePosition_; }
    Quat baseRotation() const { return baseRotation_; }
    // The next update places body and aim without damping.
    void snap() { snapBody_ = snapAim_ = true; }
    // Places the camera now, with damping over dt seconds.
    void step(float dt);

private:
    Camera* drivenCamera() const;
    void adopt(Camera& cam);

    Vec3 basePosition_{0};
    Quat baseRotation_{1, 0, 0, 0};
    Ref<Camera> lastCamera_;
    Ref<Transform> lastFollow_;
    Ref<Transform> lastLookAt_;
    bool snapBody_ = true;
    bool snapAim_ = true;
};

}  // namespace host
