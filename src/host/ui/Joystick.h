#pragma once

#include <string>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/ui/PointerHandler.h"
#include "host/ui/RectTransform.h"

namespace host {

template <class T>
class Reflector;

class Input;

// An on-screen stick: a press on it and drags move the handle inside the background ring and
// give two axes in -1..1 (inside the unit circle). While no finger holds it, the named input
// axes drive it (keyboard WASD/arrows, the gamepad's left stick by default). Its object needs a
// receiver graphic (an Image, possibly transparent) where presses should land. Game joysticks
// derive from FixedJoystick or FloatingJoystick; overrides of the hooks call the base.
class Joystick : public Behaviour, public PointerHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    float handleRange = 1.0f;  // handle travel as a fraction of the background's radius
    float deadZone = 0.0f;     // input length (0..1) below which both axes read 0
    AxisOptions axisOptions = AxisOptions::Both;
    Ref<RectTransform> background;              // unset: child "Background", else this element
    Ref<RectTransform> handle;                  // unset: child "Handle" of the background (or of this)
    std::string horizontalAxis = "Horizontal";  // Input axes that drive it when not held; "" none
    std::string verticalAxis = "Vertical";

    // The fields scene files set.
    static void reflect(Reflector<Joystick>& r);

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vec2 Direction() const;
    // A pointer holds it.
    bool isHeld() const { return pointer_ != kNoPointer; }

    // When created: finds the background and handle when they are not set.
    void OnCreate() override;
    // When a pointer presses it: that pointer steers it.
    void OnPointerDown(const PointerEvent& event) override;
    // While the steering pointer moves.
    void OnDrag(const PointerEvent& event) override;
    // When the steering pointer is released: back to the centre.
    void OnPointerUp(const PointerEvent& event) override;
    // Every frame after the updates: places the handle.
    void OnLateUpdate() override;
    // When disabled: lets go.
    void OnDisable() override;

protected:
    static constexpr int kNoPointer = 1 << 30;
    // Length clamp and dead zone on a raw stick vector.
    Vec2 shaped(Vec2 raw) const;

private:
    Vec2 fromInput() const;

    int pointer_ = kNoPointer;
    Vec2 input_{0.0f};
};

}  // namespace host
