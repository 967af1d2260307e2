/*
 * Dispatches one recorded or scripted input event by its kind, sending key, gamepad, raw mouse and
 * text input to Input and pointer, hover and leave events to the EventSystem. The values go
 * through as they stand, with no scaling or range check, so positions must already be in pixels
 * with y up, and codes must be valid for the enum they are cast to.
 */
#include "host/ui/InputEvent.h"

#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"

namespace host {

void feedInputEvent(const InputEvent& e, Input& input, EventSystem& events) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::Key:
            input.keyEvent(static_cast<Key>(e.code), e.down);
            break;
        case Kind::PadButton:
            input.gamepadButtonEvent(static_cast<GamepadButton>(e.code), e.down);
            break;
        case Kind::PadAxis:
            input.gamepadAxisEvent(static_cast<GamepadAxis>(e.code), e.value.x);
            break;
        case Kind::PadConnected:
            input.gamepadConnectedEvent(e.down);
            break;
        case Kind::MouseMotion:
            input.mouseMotionEvent(e.value);
            break;
        case Kind::Scroll:
            input.scrollEvent(e.value.x);
            break;
        case Kind::Text:
            input.textEvent(e.text);
            break;
        case Kind::PointerDown:
            events.pointerDown(e.code, e.value, e.button);
            break;
        case Kind::PointerMove:
            events.pointerMove(e.code, e.value);
            break;
        case Kind::PointerUp:
            events.pointerUp(e.code, e.value);
            break;
        case Kind::PointerCancel:
            events.pointerCancel(e.code);
            break;
        case Kind::Hover:
            events.mouseHover(e.value);
            break;
        case Kind::Leave:
            events.mouseLeft();
            break;
        // Only Input hears of this; the pointer cancels that InputFeed sends on a focus loss are
        // fed as PointerCancel events of their own.
        case Kind::FocusLost:
            input.focusLostEvent();
            break;
    }
}

}  // namespace host
