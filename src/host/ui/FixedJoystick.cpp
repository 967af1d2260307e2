/*
 * Registers the Joystick fields and adds none of its own.
 */
#include "host/ui/FixedJoystick.h"

#include "host/ui/UiReflect.h"

namespace host {

void FixedJoystick::reflect(Reflector<FixedJoystick>& r) { r.base<Joystick>(); }

}  // namespace host
