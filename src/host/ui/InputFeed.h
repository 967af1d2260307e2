#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/ui/InputCodes.h"

namespace host {

class EventSystem;
class Input;
class PointerState;

// Turns the window's SDL events into pointer input for the event system and key, gamepad, mouse
// and text input for Input. The window loop passes every event to handle() before the world's
// tick; tests may pass hand-made SDL_Event values (no SDL initialisation is needed for mouse,
// touch, key and text events). Touches get pointer ids 0, 1, 2... (the lowest free one) for as
// long as they are held; SDL's mouse events made from touches, and touches made from the
// mouse, are skipped so a finger is never two pointers.
class InputFeed final {
public:
    InputFeed(Input& input, EventSystem& events) : input_(input), events_(events) {}
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    // SDL's window coordinates and the drawable size in px (they differ on high-density screens).
    void setWindowSize(Vec2 windowSize, Vec2 drawableSize);
    // Translates one event; false when it is not input.
    bool handle(const SDL_Event& event);

    // Shows or hides the system cursor and locks it (relative mouse mode) as the pointer state
    // asks. Needs SDL's video subsystem.
    static void applyPointerState(const PointerState& pointer);
    // Applies the pointer state now and on every later change.
    static void followPointerState(PointerState& pointer);
    // Starts or stops SDL text input (the on-screen keyboard on phones) as Input wants; the
    // window loop calls it once per frame.
    void applyTextInput();

    static Key keyFromSdl(SDL_Keycode code);

private:
    Vec2 fromWindow(float x, float y) const;  // window coordinates to screen px, y up
    Vec2 fromTouch(float x, float y) const;   // 0..1 of the window to screen px, y up
    int fingerPointer(SDL_FingerID finger, bool allocate);
    void releaseFinger(SDL_FingerID finger);
    void cancelAll();

    Input& input_;
    EventSystem& events_;
    Vec2 windowSize_{1280.0f, 720.0f};
    Vec2 drawableSize_{1280.0f, 720.0f};
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
    std::uint32_t mouseButtons_ = 0;  // SDL_BUTTON masks held
    std::vector<SDL_GameController*> controllers_;
    bool textInputOn_ = false;
};

}  // namespace host
