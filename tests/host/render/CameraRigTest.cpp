// The camera rig: follow with body offset and damping, look-at with damping, the offset
// extension along the view's own forward axis, and the lens field of view.
#include <gtest/gtest.h>

#include <cmath>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/CameraRig.h"

namespace host {
namespace {

constexpr float kFrame = 1.0f / 50.0f;  // s

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        target.transform().setPosition({10, 0, 20});
        rig.follow = &target.transform();
        rig.lookAt = &target.transform();
        rig.bodyOffset = {0, 3, -8};
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
    Transform& eye() { return cameraObject.transform(); }

    World world;
    SceneObject& target = world.createObject("target");
    SceneObject& cameraObject = world.createObject("camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    CameraRig& rig = cameraObject.addComponent<CameraRig>();
};

TEST_F(CameraRigTest, FirstFrameSnapsBehindTheTargetAndLooksAtIt) {
    target.transform().setEulerAngles({0, 90, 0});  // heading +x: behind is -x
    frames(1);
    expectNear(eye().position(), {2, 3, 20});
    expectNear(eye().forward(), math::normalized(Vec3(8, -3, 0)));
}

TEST_F(CameraRigTest, BodyDampingIsATimeConstant) {
    rig.bodyDamping = 0.5f;
    frames(1);
    const Vec3 start = eye().position();
    target.transform().setPosition({10, 0, 30});  // the goal moves 10 m ahead
    frames(25);                                   // one time constant
    const float covered = eye().position().z - start.z;
    EXPECT_NEAR(covered, 10.0f * (1.0f - std::exp(-1.0f)), 0.05f);
    frames(500);
    expectNear(eye().position(), {10, 3, 22}, 1e-2f);

    // No damping follows in the same frame.
    rig.bodyDamping = 0.0f;
    target.transform().setPosition({0, 0, 0});
    frames(1);
    expectNear(eye().position(), {0, 3, -8});
}

TEST_F(CameraRigTest, BindingChoosesTheFrameOfTheBodyOffset) {
    target.transform().setEulerAngles({-30, 90, 0});  // pitched up, heading +x
    struct Case {
        CameraRig::Binding binding;
        Vec3 expected;
    } cases[] = {
        {CameraRig::Binding::World, {10, 3, 12}},
        {CameraRig::Binding::TargetYaw, {2, 3, 20}},
    };
    for (const Case& c : cases) {
        rig.binding = c.binding;
        rig.snap();
        frames(1);
        expectNear(eye().position(), c.expected);
    }
    rig.binding = CameraRig::Binding::Target;
    rig.snap();
    frames(1);
    expectNear(eye().position(), target.transform().transformPoint({0, 3, -8}));
}

TEST_F(CameraRigTest, AimEasesTowardTheLookAtTarget) {
    rig.aimDamping = 0.2f;
    frames(1);
    SceneObject& other = world.createObject("other");
    other.transform().setPosition({10, 3, 40});  // straight ahead of the camera on its level
    rig.lookAt = &other.transform();
    frames(1);  // a new look-at target snaps
    expectNear(eye().forward(), {0, 0, 1});

    other.transform().setPosition({40, 3, 12});  // 90 degrees to the right
    frames(10);                                  // one time constant
    const float turned = math::angle(Vec3(0, 0, 1), eye().forward());
    EXPECT_NEAR(turned, 90.0f * (1.0f - std::exp(-1.0f)), 2.0f);
    frames(200);
    expectNear(eye().forward(), {1, 0, 0});

    // The aim point may sit above the target's origin.
    rig.lookAtOffset = {0, 30, 0};
    rig.aimDamping = 0.0f;
    frames(1);
    expectNear(eye().forward(), math::normalized(Vec3(30, 30, 0)));
}

TEST_F(CameraRigTest, OffsetZMovesTheViewAlongItsOwnForwardAxis) {
    frames(1);
    const Vec3 base = eye().position();
    const Vec3 forward = eye().forward();
    for (float z : {-50.0f, -5.0f, 4.0f}) {
        rig.offset = {0, 0, z};
        frames(1);
        expectNear(eye().position(), base + forward * z);
        expectNear(eye().forward(), forward);  // the offset does not turn the view
        expectNear(rig.basePosition(), base);  // nor move the body
    }
}

TEST_F(CameraRigTest, LensFieldOfViewReachesTheCamera) {
    rig.fieldOfView = 47.5f;
    frames(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 47.5f);

    // A rig driving a camera on another object, with no targets, still sets its lens and
    // leaves the camera where it stands.
    SceneObject& other = world.createObject("other camera");
    other.transform().setPosition({1, 2, 3});
    Camera& remote = other.addComponent<Camera>();
    rig.camera = &remote;
    rig.follow = nullptr;
    rig.lookAt = nullptr;
    rig.offset = {0, 0, 0};
    frames(1);
    EXPECT_FLOAT_EQ(remote.fieldOfView, 47.5f);
    expectNear(other.transform().position(), {1, 2, 3});
}

}  // namespace
}  // namespace host
