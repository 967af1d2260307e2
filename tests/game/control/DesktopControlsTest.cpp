// Keyboard and gamepad in a battle: the same commands and flags as the touch controls.
#include <memory>
#include <vector>

#include "battle/GameManager.h"
#include "cameras/TankCamera.h"
#include "control/TankTouchSight.h"
#include "game/control/ControlWorld.h"
#include "host/audio/AudioListener.h"
#include "hud/TankHUD.h"
#include "state/GameSettings.h"

namespace {

using control_test::ControlWorld;
using host::GamepadAxis;
using host::GamepadButton;
using host::Key;

// Feeds key, wheel and gamepad events into the world's Input and checks that they end in the same
// GameControl flags, camera switches and drag events that the touch controls use. The constructor
// builds the joystick and tank and runs one frame, so the controller is already running when a
// test starts. Input is handled in the frame update, so each event needs a following frame before
// its effect can be read.
class DesktopControlsTest : public ControlWorld {
protected:
    DesktopControlsTest() {
        makeTank(10.0f);
        frames(1);
    }
    // Press and release each get their own frame, so the press is seen once and a later tap of the
    // same key counts as a new one.
    void tap(Key key) {
        input().keyEvent(key, true);
        frames(1);
        input().keyEvent(key, false);
        frames(1);
    }
};

TEST_F(DesktopControlsTest, FireHeldIsAutoFireAndItsReleaseEndsIt) {
    GameControl& game = GameControl::Instance();
    // The same hold and release is run first with Space and then with the right trigger; each
    // round ends released, so the second starts from a clear flag.
    for (bool trigger : {false, true}) {
        if (trigger)
            input().gamepadAxisEvent(GamepadAxis::RightTrigger, 0.9f);
        else
            input().keyEvent(Key::Space, true);
        frames(2);
        EXPECT_TRUE(game.autoshoot);
        if (trigger)
            input().gamepadAxisEvent(GamepadAxis::RightTrigger, 0.0f);
        else
            input().keyEvent(Key::Space, false);
        frames(1);
        EXPECT_FALSE(game.autoshoot);
    }
    // A touch auto-fire is not cut by keys that were never pressed.
    controller->onAutoShoot();
    frames(3);
    EXPECT_TRUE(game.autoshoot);
}

TEST_F(DesktopControlsTest, ViewKeyWheelAndYSwitchTheChaseCamerasList) {
    host::SceneObject& chaseObject = world().createObject("Chase");
    chaseObject.setTag("MainCamera");
    chaseObject.addComponent<host::Camera>();
    chaseObject.addComponent<host::AudioListener>();
    TankCamera& chase = chaseObject.addComponent<TankCamera>();
    host::SceneObject& other = world().createObject("Other");
    other.addComponent<host::Camera>().setEnabled(false);
    chase.AddCamera(other.getComponent<host::Camera>());
    host::SceneObject& player = *world().find("Player");
    // The fixture's controller started before this chase camera existed. It is replaced by a new
    // one, which finds the camera as it starts.
    world().destroy(*controller);
    frames(1);
    controller = &player.addComponent<Player_controller>();
    frames(1);
    ASSERT_EQ(controller->tankCamera.get(), &chase);  // the scene's chase camera serves

    // The list: the chase camera, the tank's (missing) sight camera as an empty slot, the other.
    ASSERT_EQ(chase.Cameras.size(), 3u);
    // An empty slot still takes its turn: the index goes 0 to 1 although no camera is there, then
    // 2, then wraps to 0.
    tap(Key::C);
    EXPECT_EQ(chase.indexCamera, 1);
    input().scrollEvent(1.0f);
    frames(1);
    EXPECT_EQ(chase.indexCamera, 2);
    input().gamepadButtonEvent(GamepadButton::Y, true);
    frames(1);
    EXPECT_EQ(chase.indexCamera, 0);
}

TEST_F(DesktopControlsTest, RightStickDragsLikeAFingerAtTheSettingsSensitivity) {
    Quorvan::GameSettings::instance()->sensitivity(2.0f);
    std::vector<host::Vec2> sent;
    TankTouchSight::PointerDrag.addListener([&](host::Vec2 v) { sent.push_back(v); });
    input().gamepadAxisEvent(GamepadAxis::RightX, -0.5f);
    frames(2);
    ASSERT_FALSE(sent.empty());
    // Half of the stick's value times the sensitivity: -0.5 * 0.5 * 2 = -0.5. The fixture sets the
    // dead zone to 0, so the stick's value arrives unchanged.
    EXPECT_NEAR(sent.back().x, -0.5f * 0.5f * 2.0f, 1e-5f);
    EXPECT_FALSE(GameControl::Instance()._findEnemy);
    input().gamepadAxisEvent(GamepadAxis::RightX, 0.0f);
    frames(1);
    EXPECT_EQ(sent.back(), host::Vec2(0.0f));  // let go: the turret stops, the auto sight resumes
    EXPECT_TRUE(GameControl::Instance()._findEnemy);
    const size_t count = sent.size();
    frames(3);
    EXPECT_EQ(sent.size(), count);  // an idle stick sends nothing
}

TEST_F(DesktopControlsTest, PausedBattleTakesNoCommands) {
    GameControl& game = GameControl::Instance();
    game.gamePause = true;
    input().keyEvent(Key::Space, true);
    stick(0, 1);
    frames(5);
    EXPECT_FALSE(game.autoshoot);
    // The tank was created at the origin, so the length of its position is the distance it has
    // driven.
    EXPECT_FLOAT_EQ(glm::length(world().find("Player")->transform().position()), 0.0f);
}

TEST_F(DesktopControlsTest, GamepadBOpensAndClosesTheInBattleMenu) {
    host::SceneObject& hudObject = world().createObject("HUD");
    host::SceneObject& menu = world().createObject("GameMenu", &hudObject.transform());
    auto& hud = static_cast<TankHUD&>(hudObject.addComponentDeferred(std::make_unique<TankHUD>()));
    // The menu is set before awaken runs the component's hooks, and the HUD is handed to the
    // battle rules in the same way below.
    hud.GameMenu = &menu;
    world().awaken(hudObject);
    host::SceneObject& rulesObject = world().createObject("Battle");
    auto& rules = static_cast<GameManager&>(rulesObject.addComponentDeferred(std::make_unique<GameManager>()));
    rules.HUD = &hud;
    world().awaken(rulesObject);
    frames(2);
    // The menu must start hidden, or seeing it active after the first press would prove nothing.
    ASSERT_FALSE(menu.activeSelf());

    GameControl& game = GameControl::Instance();
    input().gamepadButtonEvent(GamepadButton::B, true);
    frames(1);
    EXPECT_TRUE(game.gamePause);
    EXPECT_TRUE(menu.activeSelf());
    // B has to be released for a frame, so that the second press counts as a new one and not as
    // the same button still held.
    input().gamepadButtonEvent(GamepadButton::B, false);
    frames(1);
    input().gamepadButtonEvent(GamepadButton::B, true);
    frames(1);
    EXPECT_FALSE(game.gamePause);
    EXPECT_FALSE(menu.activeSelf());
}

}  // namespace
