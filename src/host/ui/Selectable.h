#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/ui/PointerHandler.h"

namespace host {

template <class T>
class Reflector;

class EventSystem;
class Graphic;
class Input;

// The tints of a control's graphic in each state (multiplying the graphic's colour).
struct ColorBlock {
    Color normalColor{1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // s of real time to blend to a new state's tint

    static void reflect(Reflector<ColorBlock>& r);
};

// Base of controls the pointer works (buttons, sliders, text fields): the interactable flag and
// the state tints. Derived classes that override a hook call this class's version.
class Selectable : public Behaviour, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by state; unset: the first graphic on this object
    ColorBlock colors;

    // The fields scene files set.
    static void reflect(Reflector<Selectable>& r);

    // Disabled when not interactable; Pressed while a pointer that pressed it is held over it
    // (or a bound input button is held); Highlighted while the mouse is over it.
    State currentState() const;
    // A pointer that pressed this control is held (wherever it is now).
    bool isPressed() const { return pressPointer_ != kNoPointer; }

    // When enabled: takes its state's tint at once.
    void OnEnable() override;
    // When disabled: forgets its press and clears its tint.
    void OnDisable() override;
    // Every frame: blends the graphic's tint toward the state's.
    void OnUpdate() override;
    // When a pointer presses it: remembers the press (left button and touches only).
    void OnPointerDown(const PointerEvent& event) override;
    // When that pointer is released.
    void OnPointerUp(const PointerEvent& event) override;

protected:
    static constexpr int kNoPointer = 1 << 30;

    EventSystem* events() const;
    Input* input() const;
    Graphic* graphic() const;
    // Extra pressed state a derived control holds (an input button).
    virtual bool heldByInput() const { return false; }
    // The pointer event is the press's release over this control (or one of its children).
    bool releasedOver(const PointerEvent& event) const;
    int pressPointer() const { return pressPointer_; }

private:
    Color stateTint(State state) const;
    void applyTint(bool instant);

    int pressPointer_ = kNoPointer;
    Color fadeFrom_{1.0f};
    Color fadeTo_{1.0f};
    float fadeElapsed_ = 0.0f;  // s
};

}  // namespace host
