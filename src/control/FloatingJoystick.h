#pragma once

#include "host/ui/FloatingJoystick.h"

namespace host {
template <class T>
class Reflector;
}

// The battle's driving stick, shown where the thumb lands: registers itself as the battle
// state's MoveJoystick on creation and ignores presses while game time is frozen.
class FloatingJoystick final : public host::FloatingJoystick {
public:
    static void reflect(host::Reflector<FloatingJoystick>& r);

    void OnCreate() override;
};
