#pragma once

#include <string>

#include "host/ui/Selectable.h"
#include "host/ui/UiEvent.h"

namespace host {

template <class T>
class Reflector;

// A push button: onClick fires when a press on it is released over it, or when its named input
// button (Input::defineButton, e.g. "Fire") is released, as long as it is interactable.
class Button final : public Selectable {
public:
    UiEvent<> onClick;
    std::string inputButton;  // a named Input button that works it too; empty: none

    // The fields scene files set.
    static void reflect(Reflector<Button>& r);

    // Clicks it as a release would (nothing when not interactable or not active and enabled).
    void click();

    // Every frame: follows the input button, then the state tint.
    void OnUpdate() override;
    // When the pressing pointer is released: clicks when it is still over the button.
    void OnPointerUp(const PointerEvent& event) override;

private:
    bool heldByInput() const override { return inputHeld_; }

    bool inputHeld_ = false;
};

}  // namespace host
