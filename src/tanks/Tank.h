#pragma once

#include "host/core/Behaviour.h"

// The component that makes a scene object a tank, player's or computer's. The battle rules only
// need to know whether it exists; driving, aiming and firing live here too.
class Tank : public host::Behaviour {
public:
    bool playerMoveForward = true;  // false while the front trigger touches a world element
    bool playerMoveBack = true;     // false while the rear trigger touches a world element
};
