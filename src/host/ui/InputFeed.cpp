/*
 * Translates SDL events into calls on Input and the EventSystem, with handle() as the single entry
 * for them. Positions are converted to drawable pixels with y up on the way, using the sizes last
 * given to setWindowSize(). Between events the feed remembers which fingers hold which pointer
 * ids, which mouse buttons are down and which controllers it has opened; losing the focus or going
 * to the background drops the fingers and buttons but keeps the controllers. Cursor state and text
 * input run the other way, from the program to SDL.
 */
#include "host/ui/InputFeed.h"

#include <algorithm>

#include "host/platform/PointerState.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"
#include "host/ui/PointerEvent.h"

namespace host {

namespace {

constexpr float kStickRange = 32767.0f;

// SDL button number (1 left, 2 middle, 3 right) to our pointer id and button index.
bool mousePointer(Uint8 sdlButton, int& pointerId, int& button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            pointerId = PointerEvent::kMouseLeft;
            button = 0;
            return true;
        // Right and middle swap places compared with SDL, where middle is 2 and right is 3, so the
        // index cannot be had by subtracting one.
        case SDL_BUTTON_RIGHT:
            pointerId = PointerEvent::kMouseRight;
            button = 1;
            return true;
        case SDL_BUTTON_MIDDLE:
            pointerId = PointerEvent::kMouseMiddle;
            button = 2;
            return true;
        // Extra buttons have no pointer id; both outputs stay untouched and handle() reports the
        // event as not input.
        default:
            return false;
    }
}

// Maps by name, so neither enum depends on the numeric order of the other. A button not listed
// returns false and leaves out as it was.
bool padButton(Uint8 sdl, GamepadButton& out) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            out = GamepadButton::Guide;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

}  // namespace

// The feed owns the controllers that handle() opened, so it should be destroyed while SDL's game
// controller subsystem is still running.
InputFeed::~InputFeed() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Sizes are kept at 1 or more because fromWindow() divides by the window size, and a window may
// report 0.
void InputFeed::setWindowSize(Vec2 windowSize, Vec2 drawableSize) {
    windowSize_ = glm::max(windowSize, Vec2(1.0f));
    drawableSize_ = glm::max(drawableSize, Vec2(1.0f));
}

// With a 1280x720 window and a 2560x1440 drawable, k is (2, 2), so the point (100, 50) becomes
// (200, 1440 - 100) = (200, 1340).
Vec2 InputFeed::fromWindow(float x, float y) const {
    Vec2 k = drawableSize_ / windowSize_;
    return {x * k.x, drawableSize_.y - y * k.y};
}

// To the nearest eighth of a pixel: finer than a finger, and a recording keeps it in few bytes.
Vec2 InputFeed::fromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window, so only the drawable size matters. The
    // rounding below turns 1000.3 px into 8002 eighths, which is 1000.25 px.
    const Vec2 p{x * drawableSize_.x, (1.0f - y) * drawableSize_.y};
    return glm::round(p * 8.0f) / 8.0f;
}

// Returns the id a finger already holds, whether or not allocate is set. An unknown finger gets a
// new id only when allocate is true.
int InputFeed::fingerPointer(SDL_FingerID finger, bool allocate) {
    for (const auto& [f, id] : fingers_) {
        if (f == finger) return id;
    }
    // Here -1 means no pointer, yet it is also the value of PointerEvent::kMouseLeft, so a caller
    // must test for it before passing the id on.
    if (!allocate) return -1;
    // Counts up from 0 to the first id not in use: with 0 and 2 held, the next finger gets 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& e) { return e.second == id; })) ++id;
    fingers_.emplace_back(finger, id);
    return id;
}

// Makes the finger's id available to the next touch; a finger that is not tracked changes nothing.
void InputFeed::releaseFinger(SDL_FingerID finger) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const auto& e) { return e.first == finger; }),
                   fingers_.end());
}

// Ends every press with a cancel instead of a release. A finger still on the glass is forgotten,
// so its later motion and lift are ignored until it presses again. The three mouse pointers are
// cancelled whether or not their buttons are held.
void InputFeed::cancelAll() {
    for (const auto& [finger, id] : fingers_) events_.pointerCancel(id);
    fingers_.clear();
    for (int id : {PointerEvent::kMouseLeft, PointerEvent::kMouseRight, PointerEvent::kMouseMiddle})
        events_.pointerCancel(id);
    mouseButtons_ = 0;
    input_.releaseAll();
}

bool InputFeed::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int id = 0;
            int button = 0;
            if (e.button.which == SDL_TOUCH_MOUSEID || !mousePointer(e.button.button, id, button)) return false;
            Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // The mask is what lets later motion events know which mouse pointers to move.
                mouseButtons_ |= SDL_BUTTON(e.button.button);
                events_.pointerDown(id, p, button);
            } else {
                mouseButtons_ &= ~SDL_BUTTON(e.button.button);
                events_.pointerUp(id, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Relative motion takes the same scale as positions but no offset, and y changes sign
            // because SDL's y grows downwards. At a scale of 2, a motion of (3, 5) becomes (6,
            // -10).
            Vec2 k = drawableSize_ / windowSize_;
            input_.mouseMotionEvent({e.motion.xrel * k.x, -e.motion.yrel * k.y});
            events_.mouseHover(p);
            // Each button is a pointer of its own, so one motion moves all those held: with left
            // and right down, both get a pointerMove. With none down, only the hover above is
            // sent.
            for (Uint8 b : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)}) {
                int id = 0;
                int button = 0;
                if ((mouseButtons_ & SDL_BUTTON(b)) && mousePointer(b, id, button)) events_.pointerMove(id, p);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            input_.scrollEvent(static_cast<float>(e.wheel.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            Vec2 p = fromTouch(e.tfinger.x, e.tfinger.y);
            // Only a finger landing may take an id. A motion or lift from a finger unknown here,
            // such as one dropped by cancelAll(), yields -1 and is refused.
            int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            if (e.type == SDL_FINGERDOWN) events_.pointerDown(id, p, 0);
            if (e.type == SDL_FINGERMOTION) events_.pointerMove(id, p);
            if (e.type == SDL_FINGERUP) {
                events_.pointerUp(id, p);
                // The id is freed only after pointerUp has gone out under it, since the next
                // finger to land may reuse it.
                releaseFinger(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The keycode follows the user's keyboard layout, not the key's physical place. SDL
            // repeats SDL_KEYDOWN while a key is held, and the repeats are passed on, so several
            // downs can come before one up.
            Key key = keyFromSdl(e.key.keysym.sym);
            if (key == Key::Unknown) return false;
            input_.keyEvent(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            input_.textEvent(e.text.text);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event, which is a device index, good only for opening. If opening fails,
            // nothing is stored or announced, but the event still counts as handled.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                input_.gamepadConnectedEvent(true);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                // On removal, which is an instance id and not the index used when adding, so the
                // controller has to be found by asking each open one for its id.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    input_.gamepadConnectedEvent(false);
                    // The erase invalidated the iterator, so the loop must end here.
                    break;
                }
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b{};
            if (!padButton(e.cbutton.button, b)) return false;
            input_.gamepadButtonEvent(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis values run from -32768 to 32767. The lowest divides to just under -1, and
            // the clamp brings it back to exactly -1.
            float v = std::clamp(e.caxis.value / kStickRange, -1.0f, 1.0f);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    input_.gamepadAxisEvent(GamepadAxis::LeftX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    input_.gamepadAxisEvent(GamepadAxis::LeftY, -v);
                    break;  // SDL: down is +
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    input_.gamepadAxisEvent(GamepadAxis::RightX, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    input_.gamepadAxisEvent(GamepadAxis::RightY, -v);
                    break;
                // SDL reports a trigger from 0 at rest to 32767 when fully pulled, so v runs from
                // 0 to 1 and needs no change of sign.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    input_.gamepadAxisEvent(GamepadAxis::LeftTrigger, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    input_.gamepadAxisEvent(GamepadAxis::RightTrigger, v);
                    break;
                default:
                    return false;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                events_.mouseLeft();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may never arrive here,
                // so everything held is let go now.
                cancelAll();
                input_.focusLostEvent();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input_.focusLostEvent();
                return true;
            }
            return false;
        // SDL sends both on the way to the background, so this normally runs twice. The second
        // pass usually finds no fingers left, but the mouse cancels, releaseAll() and
        // focusLostEvent() are sent again.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            cancelAll();
            input_.focusLostEvent();
            return true;
        default:
            return false;
    }
}

void InputFeed::applyPointerState(const PointerState& pointer) {
    SDL_ShowCursor(pointer.visible() ? SDL_ENABLE : SDL_DISABLE);
    // Any lock mode other than Locked turns relative mode off. While it is on, SDL hides the
    // cursor and keeps reporting relative motion, which handle() passes to mouseMotionEvent().
    SDL_SetRelativeMouseMode(pointer.lockMode() == PointerState::LockMode::Locked ? SDL_TRUE : SDL_FALSE);
}

void InputFeed::followPointerState(PointerState& pointer) {
    // The callback captures nothing, so it does not depend on any InputFeed staying alive.
    pointer.setChangeCallback([](const PointerState& p) { applyPointerState(p); });
    applyPointerState(pointer);
}

void InputFeed::applyTextInput() {
    bool wanted = input_.textInputWanted();
    // Since this runs every frame, SDL is called only when the wish differs from the state last
    // applied.
    if (wanted == textInputOn_) return;
    textInputOn_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

Key InputFeed::keyFromSdl(SDL_Keycode code) {
    // The three range mappings need A to Z, Num0 to Num9 and F1 to F12 to be consecutive and in
    // order in Key. For example, SDLK_c is SDLK_a + 2 and gives Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        // A key not listed, such as a keypad digit, ends up here, and handle() then reports its
        // event as not input.
        default:
            return Key::Unknown;
    }
}

}  // namespace host
