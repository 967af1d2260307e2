// The cameras that move themselves (main and alternate), the sight camera's shake and the
// sight-view UI switching of the player controller.
#include "cameras/TankCameraFPS.h"
#include "cameras/TankCameras.h"
#include "cameras/TankMainCamera.h"
#include "control/Player_controller.h"
#include "game/cameras/CameraWorld.h"
#include "state/GameControl.h"

namespace {

using cameras_test::CameraWorld;

// Moves the cameras through whole world frames and compares where they end up with goals worked
// out by hand. The main camera takes its turret and gun from GameControl, while the alternate one
// is handed its target. The last two tests build the base fixture's chase camera and check what
// depends on it: the sight camera's shake and the sight-view UI.
class FollowCamerasTest : public CameraWorld {
protected:
    host::SceneObject& turretAt(host::Vec3 p) {
        host::SceneObject& turret = world().createObject("Turret");
        turret.transform().setPosition(p);
        return turret;
    }
};

TEST_F(FollowCamerasTest, MainCameraRidesBehindTheTurretAndRisesWithTheGun) {
    host::SceneObject& turret = turretAt({10, 1, 0});
    host::SceneObject& gun = world().createObject("Gun", &turret.transform());
    GameControl::Instance().TankCameraRotation = &turret.transform();
    GameControl::Instance().TankCannon = &gun;
    host::SceneObject& camObject = world().createObject("Main");
    TankMainCamera& main = camObject.addComponent<TankMainCamera>();
    main.Damping = 1000.0f;  // arrives in one frame

    struct Case {
        int distance;
        float gunPitch;  // deg, about x (negative: up)
    } cases[] = {{0, 0}, {6, 0}, {6, -20}};
    for (const Case& c : cases) {
        main.Distance = c.distance;
        gun.transform().setLocalEulerAngles({c.gunPitch, 0, 0});
        frames(2);
        // The quaternion's x part is the sine of half the pitch, not an angle. At -20 degrees it
        // is about -0.174, so k is 0.5 - 1.91 = -1.41 and the goal's height is 1 - 0.705, about
        // 0.295.
        const float q = gun.transform().localRotation().x;
        const float k = 0.5f + q * 11.0f;
        const host::Vec3 goal = host::Vec3(10, 1, -c.distance) + host::Vec3(0, 0.5f, 0) * k;
        EXPECT_NEAR(glm::length(camObject.transform().position() - goal), 0.0f, 1e-3f) << c.distance;
    }
    // Gun level: 0.25 above the point behind the turret.
    gun.transform().setLocalEulerAngles({0, 0, 0});
    frames(2);
    EXPECT_NEAR(camObject.transform().position().y, 1.25f, 1e-3f);
}

TEST_F(FollowCamerasTest, AlternateRigCoversTheDampingShareOfTheWayEachFrame) {
    host::SceneObject& target = turretAt({0, 0, 20});
    host::SceneObject& camObject = world().createObject("Alternate");
    camObject.addComponent<host::Camera>();
    TankCameras& alt = camObject.addComponent<TankCameras>();
    frames(1);
    EXPECT_EQ(camObject.transform().position(), host::Vec3(0.0f));  // still without a target
    alt.Target(&target);
    // Half a unit above the target and 5 behind it. The default share is one half of what is left,
    // so z goes 0, 7.5, 11.25 over the two frames below.
    const host::Vec3 goal(0, 0.5f, 15);
    frames(1);
    EXPECT_NEAR(glm::length(camObject.transform().position() - goal * 0.5f), 0.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(glm::length(camObject.transform().position() - goal * 0.75f), 0.0f, 1e-4f);
    alt.Damping = 1.5f;  // snaps
    frames(1);
    EXPECT_NEAR(glm::length(camObject.transform().position() - goal), 0.0f, 1e-4f);
}

TEST_F(FollowCamerasTest, SightCameraFollowsTheChaseCamerasShake) {
    TankCamera& chase = makeChaseCamera();
    host::SceneObject& sight = world().createObject("Sight");
    sight.transform().setLocalPosition({0, 1, 2});
    sight.addComponent<TankCameraFPS>();
    frames(1);
    chase.Shake({0, 2, 0}, chase.transform()->position());
    frames(1);
    // Guards the next check, which would also hold if no shake had reached either camera.
    EXPECT_NE(chase.PositionShaker.y, 0.0f);
    EXPECT_NEAR(sight.transform().localPosition().y, 1.0f + chase.PositionShaker.y, 1e-5f);
    EXPECT_FLOAT_EQ(sight.transform().localPosition().z, 2.0f);
}

TEST_F(FollowCamerasTest, SightViewUiShowsExactlyWhenNoMainCameraIsInUse) {
    TankCamera& chase = makeChaseCamera();
    host::SceneObject& reticle = world().createObject("Reticle");
    host::SceneObject& vignette = world().createObject("Vignette");
    // The two elements start in opposite states, so code that merely toggled them could not pass
    // the checks below.
    vignette.setActive(false);
    chase.Uielements = {&reticle, &vignette};
    Tank& tank = makePlayerTank();
    Player_controller& controller = tank.sceneObject()->addComponent<Player_controller>();
    frames(2);
    ASSERT_EQ(&controller.fpscameraUIElements(), &chase.Uielements);  // the very list

    // The sight object carries no MainCamera tag, so with the chase camera off Camera::main()
    // finds nothing, and that is what turns the UI on.
    controller.SwithCamera();  // to the sight camera: no main camera in use
    EXPECT_EQ(host::Camera::main(), nullptr);
    EXPECT_TRUE(sightCam->enabled());
    EXPECT_TRUE(reticle.activeSelf());
    EXPECT_TRUE(vignette.activeSelf());
    controller.SwithCamera();  // back to the chase view
    EXPECT_EQ(host::Camera::main(), chaseCam);
    EXPECT_FALSE(reticle.activeSelf());
    EXPECT_FALSE(vignette.activeSelf());
}

}  // namespace
