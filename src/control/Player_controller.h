#pragma once

#include <vector>

#include "control/DesktopControls.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class Joystick;
template <class T>
class Reflector;
}  // namespace host
class RadarSystem;
class Tank;
class TankCamera;

// Turns the player's input into actions of the tank on the same object: every frame it drives by
// the movement joystick (with the speed ramp and the front/rear blocking), turns the turret by the
// touch sight's drag vector and fires while auto-fire is on. The battle HUD's buttons call its
// commands.
class Player_controller final : public host::Behaviour {
public:
    host::Ref<TankCamera> tankCamera;     // the chase camera on this object (or its children)
    float tankSpeed = 0;                  // m/s, the tank's base speed: the ramp's ceiling
    host::Ref<RadarSystem> radar;         // on this object, or none
    host::Ref<Tank> TargetTank;           // the driven tank; gone once the tank is destroyed
    host::Vec2 movementVector{0.0f};      // the last drag vector: the aim input, not the driving one
    int BackRotation = 1;                 // factor on the forward/back axis
    host::Ref<host::Joystick> _joystick;  // the movement joystick; the battle state's once it exists
    float tankOverclocking = 0;           // the speed ramp's accumulator (not capped)
    float localJoysticVertical = 0;       // after blocking
    float localJoysticHorizotal = 0;

    static constexpr double kRampBand = 0.1;                 // |stick| below this restarts the ramp
    static constexpr float kAimThreshold = 9.99999944e-11f;  // squared length of a zero drag vector

    static void reflect(host::Reflector<Player_controller>& r);

    // The chase camera's sight-view UI list (the very list, not a copy); empty without one.
    std::vector<host::Ref<host::SceneObject>>& fpscameraUIElements() const;

    void FireWeapon();
    void onShoot() { FireWeapon(); }
    void SwithGun();
    void onSwitchWeapon() { SwithGun(); }
    // Next camera of the chase camera's list, then the sight-view UI for it.
    void SwithCamera();
    // Sight-view UI shown exactly when no main camera is in use; night mode off.
    void ZoomsNightModeSet();
    void NightMode();
    void onAutoShoot();
    void offAutoShoot();

    const host::MethodTable& methods() const override;

    // On creation: waits for the battle's movement joystick.
    void OnCreate() override;
    // Before the first frame: binds tank, base speed, chase camera, its UI list and the drag
    // input; the tank's cameras join the chase camera's list.
    void OnStart() override;
    // Every frame: drives, aims, frees the pointer and fires while auto-fire is on; keyboard and
    // gamepad commands first. While the battle is paused only the pointer is freed.
    void OnUpdate() override;

    // Driving and aiming of one frame.
    void KeyController();
    // Whether the stick pushes against a blocked direction (a world element at the front or rear).
    bool driveBlocked() const { return blocked_; }
    // While blocked: true when the push is forward (the front is blocked), false when backward.
    bool driveBlockedAhead() const { return blockedAhead_; }
    // Turns the turret about its base axis by degrees at once (the follow-finger aim).
    static void turnTurret(Tank& tank, float degrees);

private:
    host::Routine Waitparameteres();
    void MoveDirection(int backRotation);

    host::Ref<TankCamera> uiSource_;  // whose Uielements fpscameraUIElements is
    DesktopControls desktop_;
    bool blocked_ = false;  // the stick pushed against a blocked direction last frame
    bool blockedAhead_ = true;
    float pendingTurn_ = 0;  // follow-finger degrees the turret still has to turn
};
