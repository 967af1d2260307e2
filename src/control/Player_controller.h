#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

class Tank;

// Turns the player's input into actions of the tank on the same object.
class Player_controller final : public host::Behaviour {
public:
    host::Ref<Tank> TargetTank;  // the driven tank; gone once the tank is destroyed

    // Fires the tank's current weapon; nothing without a tank.
    void FireWeapon();
    // The fire button's command: the same as FireWeapon.
    void onShoot();

    const host::MethodTable& methods() const override;

    // Before the first frame: binds the tank on this object.
    void OnStart() override;
    // Every frame: fires while auto-fire is on or the "Fire" input (Space on a desktop) is held.
    void OnUpdate() override;
};
