/*
 * Turns either a held pointer or the named input axes into one stick vector and moves the handle
 * to show it. A press stores its pointer id and a shaped offset from the background's centre;
 * drags with that id refresh the offset, and its release or a disable clears both. Direction()
 * picks between that stored offset and the axes, so the handle is drawn from the same value
 * callers read.
 */
#include "host/ui/Joystick.h"

#include "host/ui/UiReflect.h"

#include "host/core/World.h"
#include "host/ui/Input.h"
#include "host/ui/PointerEvent.h"

namespace host {

namespace {

RectTransform* childRect(SceneObject* object, std::string_view name) {
    SceneObject* child = object ? object->findChild(name) : nullptr;
    return child ? child->getComponent<RectTransform>() : nullptr;
}

}  // namespace

void Joystick::OnCreate() {
    if (!background) {
        RectTransform* b = childRect(sceneObject(), "Background");
        background = Ref<RectTransform>(b ? b : getComponent<RectTransform>());
    }
    if (!handle) {
        RectTransform* h = background ? childRect(background->sceneObject(), "Handle") : nullptr;
        handle = Ref<RectTransform>(h ? h : childRect(sceneObject(), "Handle"));
    }
}

Vec2 Joystick::shaped(Vec2 raw) const {
    // The unused axis goes before the length is taken, so it counts neither toward the dead zone
    // nor the clamp: Horizontal turns (3, 4) into (1, 0), not (0.6, 0).
    if (axisOptions == AxisOptions::Horizontal) raw.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) raw.x = 0.0f;
    float length = glm::length(raw);
    // The negated test also sends a NaN length to zero. Lengths past the dead zone are not
    // rescaled: with deadZone 0.2, an input of 0.25 stays 0.25.
    if (!(length > deadZone) || length <= 0.0f) return Vec2(0.0f);
    return length > 1.0f ? raw / length : raw;
}

Vec2 Joystick::fromInput() const {
    Input* in = sceneObject() ? sceneObject()->world().service<Input>() : nullptr;
    if (!in) return Vec2(0.0f);
    Vec2 raw{horizontalAxis.empty() ? 0.0f : in->getAxis(horizontalAxis),
             verticalAxis.empty() ? 0.0f : in->getAxis(verticalAxis)};
    return shaped(raw);
}

Vec2 Joystick::Direction() const { return isHeld() ? input_ : fromInput(); }

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (isHeld()) return;  // one finger steers at a time
    pointer_ = event.pointerId;
    // The press deflects the stick at once; pointer_ must be set first, since OnDrag ignores other
    // ids.
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (event.pointerId != pointer_) return;
    RectTransform* bg = background.get();
    if (!bg) return;
    Rect r = bg->canvasRect();
    Vec2 radius = Vec2(r.width, r.height) * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    Vec2 p = bg->screenToCanvas(event.position);
    // Both points are in canvas px, and half the size maps to 1: on a 200 px wide background, 50
    // px right of centre gives 0.5.
    input_ = shaped((p - r.center()) / radius);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    input_ = Vec2(0.0f);
}

void Joystick::OnLateUpdate() {
    RectTransform* bg = background.get();
    RectTransform* h = handle.get();
    if (!bg || !h) return;
    Rect local = bg->rect();
    // Uses the unscaled local size, because anchoredPosition is scaled again by the layout: 200
    // units wide at full deflection and handleRange 1 gives 100.
    h->anchoredPosition = Direction() * Vec2(local.width, local.height) * 0.5f * handleRange;
}

void Joystick::OnDisable() {
    // Later drags or the release of the old pointer no longer match and are ignored.
    pointer_ = kNoPointer;
    input_ = Vec2(0.0f);
}

void Joystick::reflect(Reflector<Joystick>& r) {
    r.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("axisOptions", &Joystick::axisOptions)
        .field("background", &Joystick::background)
        .field("handle", &Joystick::handle)
        .field("horizontalAxis", &Joystick::horizontalAxis)
        .field("verticalAxis", &Joystick::verticalAxis);
}

}  // namespace host
