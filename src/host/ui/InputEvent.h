#pragma once

#include <functional>
#include <string>

#include "host/core/Math.h"

namespace host {

class EventSystem;
class Input;

// One piece of player input as it is fed to Input or the EventSystem between frames: what a
// recording keeps and a playback feeds again, so the frames that follow see the same input.
struct InputEvent {
    enum class Kind : unsigned char {
        Key,
        PadButton,
        PadAxis,
        PadConnected,
        MouseMotion,
        Scroll,
        Text,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        Hover,
        Leave,
        FocusLost,  // the window lost the focus or the app went to the background
    };
    static constexpr int kKinds = static_cast<int>(Kind::FocusLost) + 1;

    Kind kind = Kind::Key;
    int code = 0;       // key, gamepad button or axis, pointer id
    int button = 0;     // mouse button of a pointer press
    bool down = false;  // key, gamepad button, gamepad connected
    Vec2 value{0.0f};   // pointer position or mouse motion (px, y up); x: axis value, scroll steps
    std::string text;   // typed UTF-8

    bool operator==(const InputEvent&) const = default;
};

// Told of every input event fed; set and cleared by whoever records.
using InputTap = std::function<void(const InputEvent&)>;

// Feeds an event again, as the window or a script first did.
void feedInputEvent(const InputEvent& event, Input& input, EventSystem& events);

}  // namespace host
