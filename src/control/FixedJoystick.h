#pragma once

#include "host/ui/FixedJoystick.h"

namespace host {
template <class T>
class Reflector;
}

// The joystick that stays put: registers itself as the battle state's AutoshootJoystick on creation.
class FixedJoystick final : public host::FixedJoystick {
public:
    static void reflect(host::Reflector<FixedJoystick>& r);

    void OnCreate() override;
};
