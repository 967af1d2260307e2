/*
 * Runs the base stick's own creation before storing this object in the shared battle state.
 */
#include "control/FixedJoystick.h"

#include "host/ui/UiReflect.h"
#include "state/GameControl.h"

void FixedJoystick::reflect(host::Reflector<FixedJoystick>& r) { r.base<host::FixedJoystick>(); }

void FixedJoystick::OnCreate() {
    host::FixedJoystick::OnCreate();
    GameControl::Instance().AutoshootJoystick = this;
}
