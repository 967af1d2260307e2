#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

class Tank;

// Turns the player's input into actions of the tank on the same object.
class Player_controller final : public host::Behaviour {
public:
    host::Ref<Tank> TargetTank;  // the driven tank; gone once the tank is destroyed

    // Before the first frame: binds the tank on this object.
    void OnStart() override;
};
