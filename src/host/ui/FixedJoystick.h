#pragma once

#include "host/ui/Joystick.h"

namespace host {

template <class T> class Reflector;

// A joystick whose background stays where it was laid out.
class FixedJoystick : public Joystick {};

}  // namespace host
