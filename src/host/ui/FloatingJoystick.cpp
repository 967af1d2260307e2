/*
 * Shows the joystick's background under the finger while it is held and hides it otherwise. A
 * background on the joystick's own object is left alone throughout.
 */
#include "host/ui/FloatingJoystick.h"

#include "host/ui/UiReflect.h"

#include "host/core/World.h"
#include "host/ui/PointerEvent.h"

namespace host {

void FloatingJoystick::OnCreate() {
    Joystick::OnCreate();
    if (RectTransform* bg = background.get(); bg && bg->sceneObject() != sceneObject())
        bg->sceneObject()->setActive(false);
}

void FloatingJoystick::OnPointerDown(const PointerEvent& event) {
    if (isHeld()) return;
    if (ignorePressWhilePaused && sceneObject()->world().clock().timeScale <= 0.0f) return;
    if (RectTransform* bg = background.get(); bg && bg->sceneObject() != sceneObject()) {
        // The ring's centre goes under the finger, whatever its pivot.
        RectFrame f = bg->frame();
        // Shifts the pivot by the offset from centre to press: origin (100, 100), centre (100,
        // 150) and press (300, 200) give (300, 150).
        bg->setPivotCanvasPosition(f.origin + bg->screenToCanvas(event.position) - f.canvasRect().center());
        bg->sceneObject()->setActive(true);
    }
    Joystick::OnPointerDown(event);
}

void FloatingJoystick::OnPointerUp(const PointerEvent& event) {
    // Compared with the state after the base call, so a release that leaves the stick held keeps
    // the background visible.
    bool steering = isHeld();
    Joystick::OnPointerUp(event);
    if (steering && !isHeld()) {
        if (RectTransform* bg = background.get(); bg && bg->sceneObject() != sceneObject())
            bg->sceneObject()->setActive(false);
    }
}

void FloatingJoystick::reflect(Reflector<FloatingJoystick>& r) {
    r.base<Joystick>().field("ignorePressWhilePaused", &FloatingJoystick::ignorePressWhilePaused);
}

}  // namespace host
