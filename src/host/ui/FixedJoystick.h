#pragma once

#include "host/ui/Joystick.h"

namespace host {

template <class T>
class Reflector;

// A joystick whose background stays where it was laid out.
class FixedJoystick : public Joystick {
public:
    // The fields scene files set (the joystick's).
    static void reflect(Reflector<FixedJoystick>& r);
};

}  // namespace host
