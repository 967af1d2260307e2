/*
 * Drives, aims and fires the player's tank once per frame from input collected beforehand. OnStart
 * binds the tank and camera and subscribes to the touch sight, whose events only store a drag
 * vector or add up degrees; OnUpdate then uses them. Firing goes through the battle state's
 * autoshoot flag, which buttons and keys set and OnUpdate reads. Camera and night-mode commands
 * act at once.
 */
#include "control/Player_controller.h"

#include <cmath>

#include "cameras/TankCamera.h"
#include "control/TankTouchSight.h"
#include "flow/MouseLock.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"
#include "host/render/Camera.h"
#include "host/ui/Input.h"
#include "host/ui/Joystick.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "weapons/RadarSystem.h"

void Player_controller::reflect(host::Reflector<Player_controller>& r) {
    r.field("BackRotation", &Player_controller::BackRotation).field("_joystick", &Player_controller::_joystick);
}

std::vector<host::Ref<host::SceneObject>>& Player_controller::fpscameraUIElements() const {
    return TankCamera::uielementsOf(uiSource_);
}

void Player_controller::OnCreate() { startRoutine(Waitparameteres()); }

host::Routine Player_controller::Waitparameteres() {
    // The joystick may register after this object is created, so it is polled once per frame.
    // While _joystick is empty, KeyController neither drives nor aims.
    GameControl& game = GameControl::Instance();
    while (!game.MoveJoystick) co_await host::NextFrame{};
    _joystick = game.MoveJoystick;
}

void Player_controller::OnStart() {
    TargetTank = getComponent<Tank>();
    if (TargetTank) tankSpeed = TargetTank->TankSpeed;
    // The chase camera rides on the tank in its template; one placed in the scene serves too.
    tankCamera = getComponentInChildren<TankCamera>();
    // Held separately from tankCamera because the UI list needs a source even when no chase camera
    // was found. A bare instance serves only as that source and is not taken as the camera.
    uiSource_ = &TankCamera::Instance();
    if (!tankCamera && !uiSource_->isBare()) tankCamera = uiSource_;
    radar = getComponent<RadarSystem>();
    if (tankCamera && TargetTank) tankCamera->AddCameras(*TargetTank->sceneObject());
    // The touch sight replaces both events in its OnCreate, which would drop earlier listeners, so
    // subscribing waits until OnStart. Each listener checks self, so an event sent after this
    // controller is gone does nothing.
    host::Ref<Player_controller> self = this;
    TankTouchSight::PointerDrag.addListener([self](host::Vec2 v) {
        if (self) self->movementVector = v;
    });
    TankTouchSight::PointerTurn.addListener([self](float degrees) {
        // Turns are increments and add up when several arrive in one frame, whereas the drag
        // vector above is a state and is overwritten.
        if (self) self->pendingTurn_ += degrees;
    });
}

void Player_controller::OnUpdate() {
    GameControl& game = GameControl::Instance();
    const auto* input = sceneObject()->world().service<host::Input>();
    if (game.gamePause) {
        if (input) desktop_.whilePaused(*input);
        ZelkWeaponSystem::MouseLock::MouseLocked(false);
        return;
    }
    if (radar && TargetTank) radar->Player = TargetTank->sceneObject();
    // Runs ahead of driving and the autoshoot check, so a fire key pressed in this frame already
    // fires in it.
    if (input) desktop_.update(*this, *input);
    KeyController();
    if (game.autoshoot) FireWeapon();
}

void Player_controller::KeyController() {
    if (_joystick && TargetTank) {
        MoveDirection(BackRotation);
        const host::Vec2 d = movementVector - host::Vec2(0.0f);
        if (d.x * d.x + d.y * d.y >= kAimThreshold) TargetTank->Aim(movementVector);
        if (pendingTurn_ != 0.0f) turnTurret(*TargetTank, pendingTurn_);
    }
    // Cleared even when no tank or joystick was there to use it, so old degrees cannot turn the
    // turret in one jump later.
    pendingTurn_ = 0;
    ZelkWeaponSystem::MouseLock::MouseLocked(false);
}

void Player_controller::turnTurret(Tank& tank, float degrees) {
    if (!tank.Turret) return;
    // The degrees are an amount already covered by the finger, not a rate, so they are not scaled
    // by frame time.
    tank.Turret->setLocalEulerAngles(tank.Turret->localEulerAngles() + tank.TurretBaseAxis * degrees);
}

void Player_controller::MoveDirection(int backRotation) {
    Tank& tank = *TargetTank;
    const float rawVertical = _joystick->Vertical();
    localJoysticVertical = rawVertical;
    localJoysticHorizotal = _joystick->Horizontal();
    const bool blocked =
        (!tank.playerMoveForward && localJoysticVertical > 0) || (!tank.playerMoveBack && localJoysticVertical < 0);
    // Only the forward/back axis is zeroed; the horizontal one still reaches Move.
    if (blocked) {
        localJoysticVertical = 0;
        blockedAhead_ = rawVertical > 0;
    }
    // Traced on a change only, so holding the stick against an obstacle gives one entry instead of
    // one per frame.
    if (blocked != blocked_) {
        blocked_ = blocked;
        host::trace::emit("drive_blocked", {{"blocked", blocked}, {"forward", rawVertical > 0}});
    }
    // The factor comes after the blocking test, which therefore works on the stick's own sign
    // whatever backRotation is.
    tank.Move(host::Vec2(localJoysticHorizotal, localJoysticVertical * static_cast<float>(backRotation)));

    const double raw = rawVertical;
    if (raw > -kRampBand && raw < kRampBand) tankOverclocking = 0;
    // With tankSpeed 10, stick 0.5 and frames of 0.02 s, each frame adds 0.1: the first gives a
    // speed of 0.1 + 0.5 = 0.6, and after about 100 frames the clamp holds it at 10 + 0.5 = 10.5.
    // The stick's share is added after the clamp, so the result can exceed tankSpeed by up to the
    // stick's deflection.
    tankOverclocking += std::abs(rawVertical * host::Time::deltaTime() * tankSpeed);
    tank.TankSpeed = host::math::clamp(tankOverclocking, 0.0f, tankSpeed) + std::abs(rawVertical);
}

void Player_controller::FireWeapon() {
    if (TargetTank) TargetTank->FireWeapon();
}

void Player_controller::SwithGun() {
    if (TargetTank) TargetTank->SwitchWeapon();
}

void Player_controller::SwithCamera() {
    if (!TargetTank) return;
    if (tankCamera) tankCamera->SwitchCameras();
    // Must follow the switch, because the sight UI is chosen by whether a main camera is in use
    // afterwards.
    ZoomsNightModeSet();
}

void Player_controller::ZoomsNightModeSet() {
    auto& ui = fpscameraUIElements();
    for (const auto& element : ui) {
        if (element) element->setActive(!element->activeSelf());
    }
    GameControl::Instance().AutoNight(false);
    const bool sightView = host::Camera::main() == nullptr;
    for (const auto& element : ui) {
        if (element) element->setActive(sightView);
    }
}

void Player_controller::NightMode() {
    GameControl& game = GameControl::Instance();
    game.AutoNight(!game.autoNight);
}

// Sets the flag without firing; OnUpdate asks the tank to fire on each unpaused frame until
// something clears it. The touch sight's release clears the same flag.
void Player_controller::onAutoShoot() { GameControl::Instance().autoshoot = true; }

void Player_controller::offAutoShoot() { GameControl::Instance().autoshoot = false; }

const host::MethodTable& Player_controller::methods() const {
    // Built once, on the first call, on top of the base class's table. The strings are the lookup
    // keys, so a renamed method must keep its string for callers by name.
    static const host::MethodTable table =
        host::MethodTable::of<Player_controller>({{"FireWeapon", &Player_controller::FireWeapon},
                                                  {"onShoot", &Player_controller::onShoot},
                                                  {"SwithGun", &Player_controller::SwithGun},
                                                  {"onSwitchWeapon", &Player_controller::onSwitchWeapon},
                                                  {"SwithCamera", &Player_controller::SwithCamera},
                                                  {"ZoomsNightModeSet", &Player_controller::ZoomsNightModeSet},
                                                  {"NightMode", &Player_controller::NightMode},
                                                  {"onAutoShoot", &Player_controller::onAutoShoot},
                                                  {"offAutoShoot", &Player_controller::offAutoShoot}},
                                                 Behaviour::methods());
    return table;
}
