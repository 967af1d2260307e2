#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Service.h"
#include "host/ui/InputCodes.h"
#include "host/ui/InputEvent.h"
#include "host/ui/UiEvent.h"

namespace host {

// Keyboard, gamepad, mouse motion and typed text as the game reads them during a frame, plus
// named axes and buttons over them. Input arrives between frames and takes effect at the next
// frame start, so "down" and "up" hold for exactly one frame. Defaults: axes "Horizontal"
// (A/D, Left/Right, left stick x) and "Vertical" (S/W, Down/Up, left stick y); buttons "Fire"
// (Space, gamepad A), "Submit" (Enter, gamepad A) and "Cancel" (Escape, gamepad B).
class Input final : public Service {
public:
    struct Axis {
        std::string name;
        std::vector<Key> negative;
        std::vector<Key> positive;
        GamepadAxis gamepadAxis = GamepadAxis::Count;  // Count: none
    };
    struct Button {
        std::string name;
        std::vector<Key> keys;
        std::vector<GamepadButton> gamepadButtons;
    };

    Input();

    // Keys.
    bool getKey(Key key) const { return held(keys_, key); }
    bool getKeyDown(Key key) const { return held(keysDown_, key); }
    bool getKeyUp(Key key) const { return held(keysUp_, key); }
    bool anyKeyDown() const;

    // Gamepad.
    bool gamepadConnected() const { return gamepads_ > 0; }
    bool getGamepadButton(GamepadButton b) const { return held(pads_, b); }
    bool getGamepadButtonDown(GamepadButton b) const { return held(padsDown_, b); }
    bool getGamepadButtonUp(GamepadButton b) const { return held(padsUp_, b); }
    // With the dead zone applied: values inside it read 0.
    float getGamepadAxis(GamepadAxis axis) const;
    float gamepadDeadZone = 0.15f;  // fraction of full travel

    // Named axes and buttons; defining an existing name replaces it.
    void defineAxis(Axis axis);
    void defineButton(Button button);
    // -1..1: the keys give -1, 0 or 1, the stick its value; the one farther from 0 wins.
    // 0 for an unknown name.
    float getAxis(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // Mouse motion this frame (px, y up), also while the pointer is locked; wheel steps.
    Vec2 mouseDelta() const { return mouseDelta_; }
    float mouseScroll() const { return scroll_; }
    // UTF-8 text typed this frame.
    const std::string& textTyped() const { return text_; }
    // Set by a focused text field; the window shows the on-screen keyboard while it is on.
    bool textInputWanted() const { return textWanted_; }
    void setTextInputWanted(bool on) { textWanted_ = on; }

    // Feeding (InputFeed, tests): takes effect at the next frame start.
    void keyEvent(Key key, bool down);
    void gamepadButtonEvent(GamepadButton button, bool down);
    void gamepadAxisEvent(GamepadAxis axis, float value);
    void gamepadConnectedEvent(bool connected);
    void mouseMotionEvent(Vec2 delta);
    void scrollEvent(float steps);
    void textEvent(std::string_view utf8);
    // Releases every key and button (focus lost): each gets its "up" next frame.
    void releaseAll();
    // Every event fed from now on is told to the tap too (a recording); empty: none.
    void setTap(InputTap tap) { tap_ = std::move(tap); }
    // The window lost the focus or the app went to the background: focusLost fires at the next
    // frame start.
    void focusLostEvent();

    // Fires at the frame start after the window lost the focus or the app went to the background.
    UiEvent<> focusLost;

    // At the start of every frame: the queued input becomes this frame's state.
    void OnFrameStart() override;

private:
    template <class Codes, std::size_t N>
    static bool held(const std::array<bool, N>& set, Codes code) {
        auto i = static_cast<std::size_t>(code);
        return i < N && set[i];
    }
    const Axis* axis(std::string_view name) const;
    const Button* button(std::string_view name) const;
    // A named button's keys or gamepad buttons in one of the sets.
    template <std::size_t K, std::size_t P>
    bool anyOf(std::string_view name, const std::array<bool, K>& keys, const std::array<bool, P>& pads) const;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPads = static_cast<std::size_t>(GamepadButton::Count);
    static constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);

    struct Change {
        int kind;  // 0 key, 1 gamepad button
        int code;
        bool down;
    };
    void tell(InputEvent event) const;

    InputTap tap_;
    std::vector<Change> pending_;
    std::array<float, kAxes> pendingAxes_{};
    Vec2 pendingMouse_{0.0f};
    float pendingScroll_ = 0.0f;
    std::string pendingText_;
    int pendingGamepads_ = 0;

    std::array<bool, kKeys> keys_{}, keysDown_{}, keysUp_{};
    std::array<bool, kPads> pads_{}, padsDown_{}, padsUp_{};
    std::array<float, kAxes> axes_{};
    int gamepads_ = 0;
    Vec2 mouseDelta_{0.0f};
    float scroll_ = 0.0f;
    std::string text_;
    bool textWanted_ = false;
    bool focusLostPending_ = false;
    std::vector<Axis> namedAxes_;
    std::vector<Button> namedButtons_;
};

}  // namespace host
