/*
 * Creates the base stick first, then sets MoveJoystick, which ends the per-frame wait in
 * Player_controller.
 */
#include "control/FloatingJoystick.h"

#include "host/ui/UiReflect.h"
#include "state/GameControl.h"

void FloatingJoystick::reflect(host::Reflector<FloatingJoystick>& r) { r.base<host::FloatingJoystick>(); }

void FloatingJoystick::OnCreate() {
    host::FloatingJoystick::OnCreate();
    ignorePressWhilePaused = true;
    GameControl::Instance().MoveJoystick = this;
}
