/*
 * Moves a camera toward a follow target and turns it toward a look-at target, with exponential
 * damping. step() finds the camera, adopts its pose if it is a new one, notes changed targets,
 * then updates the base position, the base rotation and finally the camera itself. The base pose
 * is kept apart from the camera's transform because that also contains the offset; reading it back
 * each frame would add the offset again and again.
 */
#include "host/render/CameraRig.h"

#include <array>
#include <cmath>
#include <utility>

#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"

namespace host {

template <>
struct EnumNames<CameraRig::Binding> {
    static constexpr std::array<std::pair<CameraRig::Binding, const char*>, 3> values{{
        {CameraRig::Binding::World, "World"},
        {CameraRig::Binding::TargetYaw, "TargetYaw"},
        {CameraRig::Binding::Target, "Target"},
    }};
};

namespace {

// The share of the remaining gap covered in dt with time constant damping.
float blendFor(float damping, float dt) {
    // Also keeps zero out of the division below.
    if (damping <= 0.0f) return 1.0f;
    // Splitting a frame into shorter steps covers the same share of a fixed gap, so easing does
    // not depend on frame rate. With damping 0.3 and dt 0.3 the share is 1 - 1/e, about 0.63.
    return 1.0f - std::exp(-dt / damping);
}

Quat bindingRotation(CameraRig::Binding binding, const Transform& target) {
    switch (binding) {
        case CameraRig::Binding::World:
            return math::identity();
        case CameraRig::Binding::Target:
            return target.rotation();
        case CameraRig::Binding::TargetYaw:
            break;
    }
    Vec3 heading = target.forward();
    // Dropping the vertical part leaves the heading on the level; lookRotation() needs a direction
    // of some length, hence the test below.
    heading.y = 0.0f;
    if (math::magnitude(heading) < 1e-4f) return math::identity();  // looking straight up or down
    return math::lookRotation(heading);
}

}  // namespace

void CameraRig::reflect(Reflector<CameraRig>& r) {
    r.field("camera", &CameraRig::camera).field("follow", &CameraRig::follow).field("lookAt", &CameraRig::lookAt);
    r.field("binding", &CameraRig::binding).field("bodyOffset", &CameraRig::bodyOffset);
    r.field("lookAtOffset", &CameraRig::lookAtOffset)
        .field("bodyDamping", &CameraRig::bodyDamping)
        .field("aimDamping", &CameraRig::aimDamping);
    r.field("offset", &CameraRig::offset).field("fieldOfView", &CameraRig::fieldOfView);
}

Camera* CameraRig::drivenCamera() const {
    // An explicitly set camera takes precedence over one on this object.
    if (camera) return camera.get();
    return isBare() ? nullptr : getComponent<Camera>();
}

void CameraRig::adopt(Camera& cam) {
    lastCamera_ = &cam;
    basePosition_ = cam.transform()->position();
    baseRotation_ = cam.transform()->rotation();
}

void CameraRig::OnLateUpdate() { step(Time::deltaTime()); }

void CameraRig::step(float dt) {
    Camera* cam = drivenCamera();
    if (!cam) return;
    // Runs only when the driven camera changes, so later frames continue from the stored base
    // pose.
    if (lastCamera_ != cam) adopt(*cam);

    // Clearing the target also requests a snap. The request waits until a target is set, because
    // the flag is reset only in the follow branch.
    if (follow != lastFollow_) {
        lastFollow_ = follow;
        snapBody_ = true;
    }
    if (lookAt != lastLookAt_) {
        lastLookAt_ = lookAt;
        snapAim_ = true;
    }

    if (follow) {
        const Vec3 goal = follow->position() + bindingRotation(binding, *follow) * bodyOffset;
        basePosition_ += (goal - basePosition_) * (snapBody_ ? 1.0f : blendFor(bodyDamping, dt));
        snapBody_ = false;
    }
    if (lookAt) {
        // Aims from the base position just updated, so the body step has to come first.
        const Vec3 toTarget = lookAt->position() + lookAtOffset - basePosition_;
        // A target at the base point gives no direction, so the rotation is kept.
        if (math::magnitude(toTarget) > 1e-4f) {
            const Quat goal = math::lookRotation(toTarget);
            baseRotation_ = math::slerp(baseRotation_, goal, snapAim_ ? 1.0f : blendFor(aimDamping, dt));
        }
        snapAim_ = false;
    }

    // The offset is turned by the new rotation and goes only to the camera, not into the base
    // pose.
    cam->transform()->setPositionAndRotation(basePosition_ + baseRotation_ * offset, baseRotation_);
    cam->fieldOfView = fieldOfView;
}

}  // namespace host
