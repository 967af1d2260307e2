#pragma once

namespace host {
class Input;
}
class Player_controller;

// Keyboard and gamepad bindings of a battle on a desktop, read once per frame by the player
// controller and turned into the same commands and flags the touch controls use. Driving needs
// nothing here: the movement joystick reads the "Horizontal"/"Vertical" axes (WASD, arrows, left
// stick) while no finger holds it; the mouse is a pointer like a finger.
//
//   Space, right trigger (held)        auto-fire on while held
//   Q / E, left / right shoulder       previous / next weapon
//   1, 2                               first / second weapon
//   C, mouse wheel, gamepad Y          next view (chase, gun sight, ...)
//   N                                  night vision on / off
//   Escape, gamepad B                  in-battle menu (B again closes it)
//   right stick x                      turns the turret like a drag of that size
class DesktopControls final {
public:
    static constexpr float kStickDragRange = 0.5f;  // viewport widths of drag at full right stick
    static constexpr float kTriggerPressed = 0.5f;  // trigger travel that counts as pressed

    void update(Player_controller& controller, const host::Input& input);
    // While the battle is paused: gamepad B closes the in-battle menu again (Escape is the HUD's).
    void whilePaused(const host::Input& input);

private:
    void weapons(Player_controller& controller, const host::Input& input);
    void turret(const host::Input& input);

    bool firing_ = false;    // this fire hold turned auto-fire on
    bool stickAim_ = false;  // the right stick sent a drag vector that has not been released
};
