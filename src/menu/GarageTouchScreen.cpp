/*
 * Turns pointer drags into rotation of the target, working in viewport fractions so that the
 * result doesn't depend on the resolution.
 */
#include "menu/GarageTouchScreen.h"

#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "host/ui/PointerEvent.h"

host::Vec2 GarageTouchScreen::toViewport(host::Vec2 screen) const {
    if (currentCam) {
        const host::Vec3 v = currentCam->screenToViewportPoint(host::Vec3(screen, 0.0f));
        return {v.x, v.y};
    }
    // Without a camera, the position is divided by the screen size instead.
    return screen / host::Vec2(static_cast<float>(host::Screen::width()), static_cast<float>(host::Screen::height()));
}

void GarageTouchScreen::OnPointerDown(const host::PointerEvent& event) {
    pointerDownPosition = toViewport(event.position);
}

void GarageTouchScreen::OnDrag(const host::PointerEvent& event) {
    const host::Vec2 v = toViewport(event.position);
    screenViewport = v;
    movementVector = v - pointerDownPosition;
    if (target)
        target->setEulerAngles(target->eulerAngles() +
                               host::Vec3(0.0f, movementVector.x * kDegreesPerScreenWidth, 0.0f));
    // The next event measures from here, so the steps add up: dragging x from 0.2 to 0.3 and then
    // to 0.5 turns 15 + 30 = 45 degrees.
    pointerDownPosition = v;
}

void GarageTouchScreen::OnPointerUp(const host::PointerEvent& /*event*/) { pointerDownPosition = host::Vec2(0.0f); }

void GarageTouchScreen::reflect(host::Reflector<GarageTouchScreen>& r) {
    r.field("target", &GarageTouchScreen::target).field("currentCam", &GarageTouchScreen::currentCam);
}
