#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "control/FloatingJoystick.h"
#include "control/Player_controller.h"
#include "control/TankTouchSight.h"
#include "game/GameTestSupport.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/ui/Input.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace control_test {

// The game's own world with a hand-built player tank (Tank, TankPlayer, Player_controller) and
// the battle's movement joystick, steered through the gamepad's left stick.
class ControlWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s

    ControlWorld() {
        game.render().setHeadlessSize(1000, 500);
        input().gamepadDeadZone = 0.0f;
        input().gamepadConnectedEvent(true);
        TankTouchSight::PointerDrag = {};
    }
    // Listeners of the shared drag event die with the test that added them.
    ~ControlWorld() override { TankTouchSight::PointerDrag = {}; }

    host::World& world() { return game.world(); }
    host::Input& input() { return *world().service<host::Input>(); }
    void frames(int n) { game.run(n, kFrame); }
    void stick(float x, float y) {
        input().gamepadAxisEvent(host::GamepadAxis::LeftX, x);
        input().gamepadAxisEvent(host::GamepadAxis::LeftY, y);
    }

    // The joystick first (it registers as the battle's MoveJoystick), then the tank.
    Tank& makeTank(float baseSpeed) {
        world().createObject("Joystick").addComponent<FloatingJoystick>();
        host::SceneObject& tankObject = world().createObject("Player");
        tankObject.setTag("Player");
        Tank& tank = tankObject.addComponent<Tank>();
        tank.TankSpeed = baseSpeed;
        tankObject.addComponent<TankPlayer>();
        controller = &tankObject.addComponent<Player_controller>();
        return tank;
    }

    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-control-tests"}};
    Player_controller* controller = nullptr;
};

}  // namespace control_test
