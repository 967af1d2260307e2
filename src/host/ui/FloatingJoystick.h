#pragma once

#include "host/ui/Joystick.h"

namespace host {

template <class T>
class Reflector;

// A joystick that appears where the finger lands: its object is the touch zone, the background
// (a child) moves under the press and shows while held, and hides on release.
class FloatingJoystick : public Joystick {
public:
    bool ignorePressWhilePaused = false;  // presses at time scale 0 are ignored

    // The fields scene files set.
    static void reflect(Reflector<FloatingJoystick>& r);

    // When created: hides the background.
    void OnCreate() override;
    // When pressed: moves the background under the finger and shows it.
    void OnPointerDown(const PointerEvent& event) override;
    // When released: hides the background.
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace host
