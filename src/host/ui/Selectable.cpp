/*
 * Tracks one press on a control and blends its graphic toward the tint of its current state.
 * Pointer events only record or clear the pressing pointer; the state is worked out afresh from
 * that id, the event system and the interactable flag on each update. A changed target tint
 * restarts the fade, so enabling sets a target at once and updates then carry later changes.
 * Derived controls add a pressed source through heldByInput() and can use releasedOver() to judge
 * a release.
 */
#include "host/ui/Selectable.h"

#include "host/ui/UiReflect.h"

#include "host/core/World.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Input.h"
#include "host/ui/PointerEvent.h"

namespace host {

EventSystem* Selectable::events() const {
    return sceneObject() ? sceneObject()->world().service<EventSystem>() : nullptr;
}

Input* Selectable::input() const { return sceneObject() ? sceneObject()->world().service<Input>() : nullptr; }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

Selectable::State Selectable::currentState() const {
    if (!interactable) return State::Disabled;
    EventSystem* ev = events();
    const SceneObject& self = *sceneObject();
    // A held pointer that slides off stops counting as Pressed, though isPressed() stays true, and
    // sliding back restores the state.
    if (heldByInput() || (isPressed() && ev && ev->isPointerOver(pressPointer_, self))) return State::Pressed;
    if (ev && ev->isHovered(self)) return State::Highlighted;
    return State::Normal;
}

Color Selectable::stateTint(State state) const {
    Color c = colors.normalColor;
    switch (state) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier also applies to alpha: at 2, the default disabled tint of 0.78 and alpha 0.5
    // becomes fully white and opaque.
    return glm::clamp(c * colors.colorMultiplier, Color(0.0f), Color(1.0f));
}

void Selectable::applyTint(bool instant) {
    Graphic* g = graphic();
    if (!g) return;
    Color goal = stateTint(currentState());
    if (goal != fadeTo_) {
        // Starts from the tint now shown, so a state change in mid-fade does not jump.
        fadeFrom_ = g->tint();
        fadeTo_ = goal;
        fadeElapsed_ = 0.0f;
    }
    // A zero duration must leave here, before the division below.
    if (instant || colors.fadeDuration <= 0.0f) {
        g->setTint(goal);
        fadeElapsed_ = colors.fadeDuration;
        return;
    }
    // Unscaled time keeps the fade running when game time is slowed; 0.05 s into a 0.1 s fade
    // gives the halfway tint.
    fadeElapsed_ += sceneObject()->world().clock().unscaledDeltaTime;
    g->setTint(glm::mix(fadeFrom_, fadeTo_, math::clamp01(fadeElapsed_ / colors.fadeDuration)));
}

void Selectable::OnEnable() {
    // Tints are clamped to 0..1, so no goal can equal -1.
    fadeTo_ = Color(-1.0f);  // forces a fresh target
    applyTint(true);
}

void Selectable::OnDisable() {
    pressPointer_ = kNoPointer;
    if (Graphic* g = graphic()) g->setTint(Color(1.0f));
}

void Selectable::OnUpdate() { applyTint(false); }

void Selectable::OnPointerDown(const PointerEvent& event) {
    // A later left press or touch replaces the stored id, after which the earlier pointer's
    // release is ignored.
    if (event.button == 0) pressPointer_ = event.pointerId;
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId == pressPointer_) pressPointer_ = kNoPointer;
}

bool Selectable::releasedOver(const PointerEvent& event) const {
    EventSystem* ev = events();
    if (!ev) return false;
    // Climbs from the handler under the release point, so a child with its own handler still
    // counts as this control.
    for (const SceneObject* o = ev->handlerAt(event.position); o; o = o->parentObject()) {
        if (o == sceneObject()) return true;
    }
    return false;
}

void ColorBlock::reflect(Reflector<ColorBlock>& r) {
    r.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier)
        .field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("colors", &Selectable::colors);
}

}  // namespace host
