// The chase camera: fly-in, camera list switching and fallback, speed field of view, shake.
#include "game/cameras/CameraWorld.h"

namespace {

using cameras_test::CameraWorld;

// Checks the chase camera together with its rig and its camera list, from the fly-in to its
// removal. Tests build the camera and tank through the base fixture, run frames so that the two
// bind to each other, then read the rig's offset, the enabled flags or forcePower. The order in
// which camera and tank are made is part of some cases. Instance() and the TankCameraEffects relay
// are shared static access points, so several tests also check which camera stands behind them.
class TankCameraTest : public CameraWorld {};

// Gives the list index of the one enabled camera, -1 when none is on and -2 when several are.
// Empty slots are skipped, because a listed camera may have been destroyed.
int enabledIndex(const TankCamera& chase) {
    int found = -1;
    for (size_t i = 0; i < chase.Cameras.size(); ++i) {
        const auto& cam = chase.Cameras[i];
        if (!cam || !cam->enabled()) continue;
        if (found >= 0) return -2;  // more than one
        found = static_cast<int>(i);
    }
    return found;
}

TEST_F(TankCameraTest, FlyInFromFiftyBehindLastsAboutOnePointOneSeconds) {
    TankCamera& chase = makeChaseCamera();
    EXPECT_FLOAT_EQ(rig->offset.z, -50.0f);
    int frame = 0;
    // The frame limit turns a fly-in that never arrives into a failed check instead of an endless
    // loop.
    while (rig->offset.z < 0.0f && frame < 200) {
        frames(1);
        ++frame;
    }
    // At 45 units per second a frame covers 0.9, so 50 units take 56 frames or 1.12 s, against the
    // exact 1.11 s. The last step overshoots to about 0.4, which is why the end is compared with
    // one frame's travel and not with 0.
    EXPECT_NEAR(frame * kFrame, 50.0f / 45.0f, 2 * kFrame);
    EXPECT_LT(rig->offset.z, 45.0f * kFrame);  // ends slightly above 0
    const float end = rig->offset.z;
    frames(20);
    EXPECT_FLOAT_EQ(rig->offset.z, end);  // and stays there
    EXPECT_EQ(&TankCamera::Instance(), &chase);
}

TEST_F(TankCameraTest, ThePlayerTankBindsTheRigAndTheSightCamera) {
    TankCamera& chase = makeChaseCamera();
    Tank& tank = makePlayerTank();
    frames(2);
    ASSERT_EQ(chase.Cameras.size(), 2u);
    EXPECT_EQ(chase.Cameras[0].get(), chaseCam);
    EXPECT_EQ(chase.Cameras[1].get(), sightCam);
    EXPECT_EQ(rig->follow.get(), tank.Turret.get());
    EXPECT_EQ(rig->lookAt.get(), tank.transform());
    EXPECT_EQ(chase.TankPlayer.get(), &tank);
    chase.AddCameras(*tank.sceneObject());  // as the player controller does: no second turn
    EXPECT_EQ(chase.Cameras.size(), 2u);

    // The view widens toward 40 degrees plus the tank's speed.
    tank.TankSpeed = 10.0f;
    // The field of view eases toward 40 + 10 = 50, so the test waits 8 s for it to settle within
    // the tolerance.
    frames(400);
    EXPECT_NEAR(rig->fieldOfView, 50.0f, 0.05f);
    EXPECT_NEAR(chaseCam->fieldOfView, 50.0f, 0.05f);
}

TEST_F(TankCameraTest, SwitchingWalksTheListAndKeepsOneCameraAndListenerOn) {
    TankCamera& chase = makeChaseCamera();
    makePlayerTank();
    host::SceneObject& extra = world().createObject("Extra");
    host::Camera& extraCam = extra.addComponent<host::Camera>();
    extraCam.setEnabled(false);
    chase.AddCamera(&extraCam);
    frames(2);
    ASSERT_EQ(chase.Cameras.size(), 3u);
    // Three entries: the index steps to 1 and 2, wraps to 0 and goes on to 1.
    for (int expected : {1, 2, 0, 1}) {
        chase.SwitchCameras();
        EXPECT_EQ(chase.indexCamera, expected);
        EXPECT_EQ(enabledIndex(chase), expected);
        host::Camera& on = *chase.Cameras[expected];
        // The extra camera has no listener, so this lookup may give null.
        if (auto* listener = on.getComponent<host::AudioListener>()) {
            EXPECT_TRUE(listener->enabled());
        }
    }
    // The loop looks only at the listener of the camera just switched on; this checks that the one
    // left behind went silent.
    EXPECT_FALSE(chaseCam->getComponent<host::AudioListener>()->enabled());
}

TEST_F(TankCameraTest, ADestroyedNextCameraFallsBackToTheChaseCameraNextFrame) {
    TankCamera& chase = makeChaseCamera();
    makePlayerTank();
    frames(2);
    // The sight camera sits below the player object and is destroyed with it, which leaves the
    // next list entry without a camera.
    world().destroy(*world().find("Player"));
    frames(1);  // the sight camera is gone with its tank
    chase.SwitchCameras();
    EXPECT_EQ(enabledIndex(chase), -1);  // every camera off this frame
    EXPECT_FALSE(chaseCam->enabled());
    // The fallback runs in the frame update and not inside SwitchCameras, so one frame must pass
    // before the chase camera is back.
    frames(1);
    EXPECT_TRUE(chaseCam->enabled());
    EXPECT_TRUE(chaseCam->getComponent<host::AudioListener>()->enabled());

    // An empty list leaves everything off until the fallback, too.
    chase.ClearCameras();
    chase.SwitchCameras();
    frames(1);
    EXPECT_TRUE(chaseCam->enabled());
}

TEST_F(TankCameraTest, AChaseCameraThatCameWithTheTankOutlivesIt) {
    Tank& tank = makePlayerTank();
    TankCamera& chase = makeChaseCamera();
    chase.transform()->setParent(tank.transform(), false);
    frames(2);
    // The chase camera has detached itself from the tank. Had it stayed a child, destroying the
    // tank below would have taken it along.
    EXPECT_EQ(chase.transform()->parent(), nullptr);
    world().destroy(*tank.sceneObject());
    frames(2);
    ASSERT_TRUE(chaseCam);
    EXPECT_TRUE(chaseCam->isActiveAndEnabled());
    EXPECT_EQ(host::Camera::main(), chaseCam);
    EXPECT_FALSE(rig->follow);
}

TEST_F(TankCameraTest, TheChaseCameraTakesOverFromAStandInMainCamera) {
    host::SceneObject& standIn = world().createObject("SceneCamera");
    standIn.setTag("MainCamera");
    host::Camera& sceneCam = standIn.addComponent<host::Camera>();
    standIn.addComponent<host::AudioListener>();
    frames(1);
    makeChaseCamera();
    frames(1);
    EXPECT_FALSE(sceneCam.enabled());
    EXPECT_FALSE(standIn.getComponent<host::AudioListener>()->enabled());
    EXPECT_EQ(host::Camera::main(), chaseCam);
}

TEST_F(TankCameraTest, ShakeFallsOffWithDistanceAndTheLastOneCounts) {
    TankCamera& chase = makeChaseCamera();
    struct Case {
        host::Vec3 at;
        host::Vec3 power;
        host::Vec3 expected;
    } cases[] = {
        {{150, 0, 0}, {0, 2, 0}, {0, 0, 0}},
        {{0, 0, 25}, {0, 2, 0}, {0, -1.5f, 0}},
        {{0, 0, 0}, {1, 2, -3}, {-1, -2, 3}},
    };
    // The expected values follow -power * (1 - distance / 100), with nothing left at 150: at 25 a
    // power of 2 gives -2 * 0.75 = -1.5. No frame runs in this test, so the camera stays at the
    // origin and forcePower is read before it decays.
    for (const Case& c : cases) {
        chase.Shake(c.power, c.at);
        EXPECT_FLOAT_EQ(chase.forcePower.x, c.expected.x);
        EXPECT_FLOAT_EQ(chase.forcePower.y, c.expected.y);
        EXPECT_FLOAT_EQ(chase.forcePower.z, c.expected.z);
    }
    chase.Shake({0, 4, 0}, {0, 0, 50});
    // The first shake alone gives -4 * 0.5 = -2; adding the two would give -3.5.
    chase.Shake({0, 2, 0}, {0, 0, 25});  // replaces, does not add
    EXPECT_FLOAT_EQ(chase.forcePower.y, -1.5f);

    // The relay reaches the chase camera (it registers itself there).
    EXPECT_EQ(TankCameraEffects::CameraFX.get(), &chase);
    TankCameraEffects::Shake({0, 2, 0}, {0, 0, 50});
    EXPECT_FLOAT_EQ(chase.forcePower.y, -1.0f);
}

TEST_F(TankCameraTest, AShakeDecaysAndLeavesTheViewWhereItWas) {
    makeChaseCamera();
    // The fly-in also changes offset.z, so it has to be over before the resting value is taken.
    frames(100);  // fly-in done
    const float rest = rig->offset.z;
    TankCamera& chase = TankCamera::Instance();
    chase.Shake({0, 3, 0}, {0, 0, 0});
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        largest = std::max(largest, std::abs(rig->offset.z - rest));
    }
    EXPECT_GT(largest, 0.5f);  // it shook
    frames(300);
    EXPECT_NEAR(chase.forcePower.y, 0.0f, 1e-4f);
    EXPECT_NEAR(rig->offset.z, rest, 1e-3f);
}

TEST_F(TankCameraTest, WithoutAChaseCameraInstanceIsADetachedOneThatDoesNothing) {
    TankCamera& detached = TankCamera::Instance();
    EXPECT_TRUE(detached.isBare());
    EXPECT_TRUE(detached.Cameras.empty());
    EXPECT_TRUE(detached.Uielements.empty());
    // Zero distance would give the full force, so a zero forcePower shows that the detached camera
    // ignores the call.
    detached.Shake({0, 5, 0}, {0, 0, 0});
    EXPECT_EQ(detached.forcePower, host::Vec3(0.0f));
    EXPECT_EQ(&TankCamera::Instance(), &detached);
    TankCameraEffects::Shake({0, 5, 0}, {0, 0, 0});  // nothing registered: nothing happens

    // A chase camera that goes away hands Instance back to a detached one.
    TankCamera& chase = makeChaseCamera();
    EXPECT_EQ(&TankCamera::Instance(), &chase);
    world().destroy(*chase.sceneObject());
    frames(1);
    EXPECT_FALSE(TankCameraEffects::CameraFX);
    EXPECT_TRUE(TankCamera::Instance().isBare());
}

}  // namespace
