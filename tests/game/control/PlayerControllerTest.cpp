// Player driving: the speed ramp, blocking by the front and rear triggers, aim by the drag
// vector and the commands.
#include <cmath>

#include "control/TankTouchSight.h"
#include "flow/MouseLock.h"
#include "game/control/ControlWorld.h"

namespace {

using control_test::ControlWorld;

class PlayerControllerTest : public ControlWorld {};

TEST_F(PlayerControllerTest, FullStickRampsToBaseSpeedInOneSecondThenRunsOneAbove) {
    Tank& tank = makeTank(10.0f);
    stick(0, 1);
    frames(25);  // 0.5 s
    EXPECT_NEAR(tank.TankSpeed, 6.0f, 1e-3f);
    frames(25);  // 1 s
    EXPECT_NEAR(tank.TankSpeed, 11.0f, 1e-3f);
    frames(100);
    EXPECT_NEAR(tank.TankSpeed, 11.0f, 1e-3f);
    EXPECT_GT(controller->tankOverclocking, 10.0f);  // the accumulator is not capped

    // Inside the band the ramp restarts every frame: the tank creeps at the stick's value.
    stick(0, 0.05f);
    frames(3);
    EXPECT_NEAR(tank.TankSpeed, 0.05f + 0.05f * kFrame * 10.0f, 1e-5f);
}

TEST_F(PlayerControllerTest, TheBandEdgeIsComparedInDoublePrecision) {
    Tank& tank = makeTank(10.0f);
    struct Case {
        float stick;
        bool resets;
    } cases[] = {{0.1f, false}, {-0.1f, false}, {0.0999f, true}, {-0.0999f, true}};
    for (const Case& c : cases) {
        stick(0, 0);
        frames(1);  // the ramp restarts from 0
        stick(0, 1);
        frames(5);  // and builds up to 1
        stick(0, c.stick);
        frames(2);
        const float step = std::abs(c.stick) * kFrame * 10.0f;
        const float expected = c.resets ? step + std::abs(c.stick) : 1.0f + 2 * step + std::abs(c.stick);
        EXPECT_NEAR(tank.TankSpeed, expected, 1e-4f) << c.stick;
    }
}

TEST_F(PlayerControllerTest, BlockedDirectionStopsDrivingButNotTurningOrTheRamp) {
    Tank& tank = makeTank(10.0f);
    frames(1);
    tank.playerMoveBack = false;
    stick(1, -1);
    frames(10);
    host::Transform& hull = *tank.transform();
    EXPECT_NEAR(hull.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(hull.position().z, 0.0f, 1e-4f);
    EXPECT_GT(hull.eulerAngles().y, 1.0f);  // turned right
    EXPECT_FLOAT_EQ(controller->localJoysticVertical, 0.0f);
    EXPECT_GT(tank.TankSpeed, 2.0f);  // the raw value still counts

    // Forward is free: the tank moves along its heading.
    stick(0, 1);
    frames(10);
    EXPECT_GT(glm::length(hull.position()), 0.5f);
    tank.playerMoveForward = false;
    const host::Vec3 stopped = hull.position();
    frames(10);
    EXPECT_NEAR(glm::length(hull.position() - stopped), 0.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, DragVectorTurnsTheTurretAndZeroStopsIt) {
    makeTank(10.0f);
    host::SceneObject& turret = world().createObject("Turret", &world().find("Player")->transform());
    host::SceneObject& gun = world().createObject("Gun", &turret.transform());
    Tank& tank = *world().find("Player")->getComponent<Tank>();
    tank.Turret = &turret.transform();
    tank.MainGun = &gun;
    frames(1);

    TankTouchSight::PointerDrag.invoke({0.5f, 0.0f});
    frames(5);
    const float turned = turret.transform().localEulerAngles().y;
    EXPECT_GT(turned, 0.1f);
    for (host::Vec2 zero : {host::Vec2(0.0f), host::Vec2(5e-6f, 0.0f)}) {
        TankTouchSight::PointerDrag.invoke(zero);
        const host::Quat before = turret.transform().localRotation();
        frames(5);
        EXPECT_FLOAT_EQ(host::math::angle(before, turret.transform().localRotation()), 0.0f);
    }
    EXPECT_FALSE(ZelkWeaponSystem::MouseLock::MouseLocked());  // freed every frame
}

TEST_F(PlayerControllerTest, WithoutJoystickNothingDrivesButThePointerIsFreed) {
    host::SceneObject& tankObject = world().createObject("Player");
    Tank& tank = tankObject.addComponent<Tank>();
    tankObject.addComponent<Player_controller>();
    ZelkWeaponSystem::MouseLock::MouseLocked(true);
    stick(0, 1);
    frames(10);
    EXPECT_FLOAT_EQ(tank.TankSpeed, 5.0f);
    EXPECT_FLOAT_EQ(glm::length(tankObject.transform().position()), 0.0f);
    EXPECT_FALSE(ZelkWeaponSystem::MouseLock::MouseLocked());

    // The joystick made later is bound by the waiting routine.
    world().createObject("Joystick").addComponent<FloatingJoystick>();
    frames(10);
    EXPECT_GT(glm::length(tankObject.transform().position()), 0.1f);
}

}  // namespace
