/*
 * Edits a line of text from what Input reports each update, and shows it with a blinking caret.
 * New text is filtered by allowed(), and edits go through replace(), which updates the display
 * before notifying listeners. Focus ties together focused_, the EventSystem's selection and
 * Input's text request: activate() sets all three, and OnUpdate ends the edit once the selection
 * has moved elsewhere.
 */
#include "host/ui/InputField.h"

#include "host/ui/UiReflect.h"

#include <cmath>

#include "host/core/World.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"
#include "host/ui/PointerEvent.h"
#include "host/ui/Text.h"
#include "host/ui/Utf8Edit.h"

namespace host {

namespace {

constexpr float kCaretBlink = 0.5f;  // s per caret on/off phase

}  // namespace

std::string InputField::allowed(std::string_view valid) const {
    // Control characters go first so they do not use up the limit: with a limit of 3, "a", a
    // newline and "bcd" give "abc".
    std::string kept = utf8edit::withoutControls(valid);
    if (characterLimit > 0) kept = std::string(utf8edit::prefix(kept, static_cast<std::size_t>(characterLimit)));
    return kept;
}

bool InputField::replace(std::string next) {
    // Unchanged text still counts as accepted, so appending to a full field returns true without a
    // notification.
    if (next == text_) return true;
    text_ = std::move(next);
    caretClock_ = 0.0f;
    refreshDisplay();
    onValueChanged.invoke(text_);
    return true;
}

bool InputField::setText(std::string_view utf8) {
    if (!utf8edit::isValid(utf8)) return false;
    return replace(allowed(utf8));
}

bool InputField::append(std::string_view utf8) {
    if (!utf8edit::isValid(utf8)) return false;
    // The joined text is cut, not refused: with a limit of 5, "abcd" plus "xyz" becomes "abcdx".
    return replace(allowed(text_ + std::string(utf8)));
}

void InputField::activate() {
    // Returning when already focused keeps a second press from overwriting original_ with
    // half-edited text.
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    focused_ = true;
    focusFrame_ = sceneObject()->world().clock().frameCount;
    original_ = text_;
    caretClock_ = 0.0f;
    if (EventSystem* ev = events()) ev->setSelected(sceneObject());
    if (Input* in = input()) in->setTextInputWanted(true);
    refreshDisplay();
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    if (Input* in = input()) in->setTextInputWanted(false);
    // The selection is cleared only if it is still this field, so one that has moved to another
    // object survives.
    if (EventSystem* ev = events(); ev && ev->selected() == sceneObject()) ev->setSelected(nullptr);
    refreshDisplay();
    onEndEdit.invoke(text_);
}

void InputField::refreshDisplay() {
    // A full cycle is 1 s: the caret shows at 0.3, hides at 0.7 and shows again at 1.2.
    bool caretOn = focused_ && std::fmod(caretClock_, 2.0f * kCaretBlink) < kCaretBlink;
    if (Text* t = textComponent.get()) {
        t->richText = false;
        t->setText(caretOn ? text_ + "|" : text_);
    }
    if (Text* p = placeholder.get()) p->setEnabled(text_.empty() && !focused_);
}

void InputField::OnCreate() {
    // Assigned directly, so onValueChanged does not fire; invalid text becomes empty.
    text_ = utf8edit::isValid(text_) ? allowed(text_) : std::string();
    refreshDisplay();
}

void InputField::OnUpdate() {
    if (focused_) {
        EventSystem* ev = events();
        Input* in = input();
        if (!interactable || (ev && ev->selected() != sceneObject())) {
            deactivate();
        } else if (in) {
            bool typedForUs = sceneObject()->world().clock().frameCount != focusFrame_;
            if (typedForUs && !in->textTyped().empty()) append(in->textTyped());
            if (in->getKeyDown(Key::Backspace) && !text_.empty()) {
                // Works on a copy because replace() compares with text_ and would see no change if
                // it were edited in place.
                std::string shorter = text_;
                utf8edit::popBack(shorter);
                replace(std::move(shorter));
            }
            if (in->getKeyDown(Key::Escape)) {
                // Restoring comes before deactivate() so that onEndEdit receives the original
                // text.
                replace(original_);
                deactivate();
            } else if (in->getKeyDown(Key::Enter)) {
                deactivate();
            }
        }
        // Unscaled time keeps the caret blinking at the same rate when game time is slowed or
        // stopped.
        caretClock_ += sceneObject()->world().clock().unscaledDeltaTime;
    }
    refreshDisplay();
    Selectable::OnUpdate();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // Button 0 is the left mouse button or a touch.
    if (event.button == 0) activate();
}

void InputField::OnDisable() {
    deactivate();
    Selectable::OnDisable();
}

void InputField::reflect(Reflector<InputField>& r) {
    r.base<Selectable>()
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("text", &InputField::text_)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace host
