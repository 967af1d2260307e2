/*
 * Turns pointer releases and a named input button into clicks, both passing through click(), which
 * checks that the button may act.
 */
#include "host/ui/Button.h"

#include "host/ui/UiReflect.h"

#include "host/ui/Input.h"
#include "host/ui/PointerEvent.h"

namespace host {

void Button::click() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::OnUpdate() {
    Input* in = inputButton.empty() ? nullptr : input();
    if (in) {
        // Press is tested before release, so both within one frame still click.
        if (in->getButtonDown(inputButton)) inputHeld_ = true;
        if (in->getButtonUp(inputButton) && inputHeld_) {
            inputHeld_ = false;
            click();
        }
        // Drops the hold, so a release after re-enabling does not click.
        if (!interactable) inputHeld_ = false;
    }
    Selectable::OnUpdate();
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Compared before the base class handles the release and can change the press.
    bool mine = event.pointerId == pressPointer();
    Selectable::OnPointerUp(event);
    if (mine && releasedOver(event)) click();
}

void Button::reflect(Reflector<Button>& r) {
    r.base<Selectable>().field("onClick", &Button::onClick).field("inputButton", &Button::inputButton);
}

}  // namespace host
