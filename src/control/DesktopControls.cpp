/*
 * Polls keyboard and gamepad and turns them into calls on the player controller, the tank's
 * weapon, the pause setting and the touch sight's drag event. Button presses act on the frame they
 * go down. Fire and the right stick are remembered across frames instead, so that letting go is
 * also passed on, once.
 */
#include "control/DesktopControls.h"

#include <cmath>

#include "control/Player_controller.h"
#include "control/TankTouchSight.h"
#include "flow/GamePauseSetting.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "tanks/Tank.h"
#include "weapons/WeaponController.h"

using host::GamepadAxis;
using host::GamepadButton;
using host::Key;

void DesktopControls::update(Player_controller& controller, const host::Input& input) {
    // Only the start and end of a hold are passed on, so frames without key or trigger leave an
    // autoshoot flag set by touch alone. A release during a pause is noticed by the first update
    // after it.
    const bool fireHeld =
        input.getKey(Key::Space) || input.getGamepadAxis(GamepadAxis::RightTrigger) >= kTriggerPressed;
    if (fireHeld && !firing_) controller.onAutoShoot();
    if (!fireHeld && firing_) controller.offAutoShoot();
    firing_ = fireHeld;

    weapons(controller, input);
    if (input.getKeyDown(Key::C) || input.getGamepadButtonDown(GamepadButton::Y) || input.mouseScroll() != 0.0f) {
        controller.SwithCamera();
    }
    if (input.getKeyDown(Key::N)) controller.NightMode();
    if (input.getKeyDown(Key::Escape) || input.getGamepadButtonDown(GamepadButton::B)) {
        GamePauseSetting::instance().Pause();
    }
    turret(input);
}

void DesktopControls::whilePaused(const host::Input& input) {
    if (input.getGamepadButtonDown(GamepadButton::B) && GamePauseSetting::battlePaused())
        GamePauseSetting::instance().Continue();
}

void DesktopControls::weapons(Player_controller& controller, const host::Input& input) {
    if (input.getKeyDown(Key::E) || input.getGamepadButtonDown(GamepadButton::RightShoulder)) controller.SwithGun();
    Tank* tank = controller.TargetTank.get();
    if (!tank || !tank->weapon) return;
    ZelkWeaponSystem::WeaponController& weapon = *tank->weapon;
    const int count = static_cast<int>(weapon.WeaponLists.size());
    if (count > 0 && (input.getKeyDown(Key::Q) || input.getGamepadButtonDown(GamepadButton::LeftShoulder))) {
        // Adding count first keeps the index from going negative: with 3 weapons, stepping back
        // from 0 gives (0 + 3 - 1) % 3 = 2.
        weapon.SwitchWeapon((weapon.CurrentWeapon + count - 1) % count);
    }
    if (input.getKeyDown(Key::Num1)) weapon.SwitchWeapon(0);
    if (input.getKeyDown(Key::Num2) && count > 1) weapon.SwitchWeapon(1);
}

void DesktopControls::turret(const host::Input& input) {
    const float x = input.getGamepadAxis(GamepadAxis::RightX);
    GameControl& game = GameControl::Instance();
    if (x != 0.0f) {
        // Like a finger held that far from where it went down, at the player's sensitivity.
        Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
        const float sensitivity = settings ? settings->sensitivity() : 1.0f;
        game.findEnemy(false);
        // Half stick at sensitivity 1 sends 0.5 * 0.5 * 1 = 0.25.
        TankTouchSight::PointerDrag.invoke(host::Vec2(x * kStickDragRange * sensitivity, 0.0f));
        stickAim_ = true;
    } else if (stickAim_) {
        // The player controller keeps the last vector it received, so a centred stick must send
        // zero once or the turret would go on being aimed.
        game.findEnemy(true);
        TankTouchSight::PointerDrag.invoke(host::Vec2(0.0f));
        stickAim_ = false;
    }
}
