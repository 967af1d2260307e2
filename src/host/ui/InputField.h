#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/Ref.h"
#include "host/ui/Selectable.h"
#include "host/ui/UiEvent.h"

namespace host {

class Text;
template <class T>
class Reflector;

// A one-line text entry. A press focuses it; typed text (Input::textTyped) is appended,
// Backspace removes a character, Enter or a press elsewhere ends the edit (onEndEdit), Escape
// ends it restoring the text it started with. The text is always valid UTF-8 with no control
// characters and at most characterLimit characters; input that is not valid UTF-8 is refused.
class InputField final : public Selectable {
public:
    Ref<Text> textComponent;  // shows the text (as plain text, so tags typed are shown as typed)
    Ref<Text> placeholder;    // shown while the text is empty and the field is not focused
    int characterLimit = 0;   // characters (code points); 0: no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    // The fields scene files set.
    static void reflect(Reflector<InputField>& r);

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit, control characters dropped); false and no change
    // when utf8 is not valid UTF-8. Notifies onValueChanged when the text changes.
    bool setText(std::string_view utf8);
    // Appends as typing does; false when refused (not valid UTF-8).
    bool append(std::string_view utf8);

    bool isFocused() const { return focused_; }
    void activate();
    // Ends the edit: onEndEdit with the text.
    void deactivate();

    // When created: brings a text set by a scene file within the rules.
    void OnCreate() override;
    // Every frame while focused: takes the typed text and editing keys; keeps the display.
    void OnUpdate() override;
    // When pressed: takes the focus.
    void OnPointerDown(const PointerEvent& event) override;
    // When disabled: ends the edit.
    void OnDisable() override;

private:
    // Valid text without control characters, cut to the limit.
    std::string allowed(std::string_view valid) const;
    bool replace(std::string next);
    void refreshDisplay();

    std::string text_;
    std::string original_;  // the text when the edit began
    bool focused_ = false;
    std::int64_t focusFrame_ = -1;  // text typed in the frame the focus came is not the field's
    float caretClock_ = 0.0f;       // s of real time since the caret was last shown solid
};

}  // namespace host
