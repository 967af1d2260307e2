/*
 * Collects device events between frames and turns them into a state that stays fixed during the
 * frame. Feeding methods tell the tap, then write only to the pending members; OnFrameStart moves
 * those into the members the getters read. Keys and pad buttons are queued as ordered changes,
 * axes keep their latest value, and mouse motion, scroll and text add up. Named axes and buttons
 * store no state of their own: they are looked up by name and evaluated from the current sets at
 * each query.
 */
#include "host/ui/Input.h"

#include <algorithm>
#include <cmath>

namespace host {

// In each axis the first key list pulls towards -1 and the second towards 1. These go through the
// same define calls as later ones, so a game can replace a default by reusing its name.
Input::Input() {
    defineAxis({"Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}, GamepadAxis::LeftX});
    defineAxis({"Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}, GamepadAxis::LeftY});
    defineButton({"Fire", {Key::Space}, {GamepadButton::A}});
    defineButton({"Submit", {Key::Enter}, {GamepadButton::A}});
    defineButton({"Cancel", {Key::Escape}, {GamepadButton::B}});
}

// Gamepad buttons count too, but only presses that began this frame.
bool Input::anyKeyDown() const {
    return std::find(keysDown_.begin(), keysDown_.end(), true) != keysDown_.end() ||
           std::find(padsDown_.begin(), padsDown_.end(), true) != padsDown_.end();
}

float Input::getGamepadAxis(GamepadAxis a) const {
    auto i = static_cast<std::size_t>(a);
    if (i >= kAxes || gamepads_ == 0) return 0.0f;
    float v = axes_[i];
    return std::abs(v) < gamepadDeadZone ? 0.0f : v;
}

void Input::defineAxis(Axis a) {
    auto it = std::find_if(namedAxes_.begin(), namedAxes_.end(), [&](const Axis& x) { return x.name == a.name; });
    if (it != namedAxes_.end())
        *it = std::move(a);
    else
        namedAxes_.push_back(std::move(a));
}

void Input::defineButton(Button b) {
    auto it =
        std::find_if(namedButtons_.begin(), namedButtons_.end(), [&](const Button& x) { return x.name == b.name; });
    if (it != namedButtons_.end())
        *it = std::move(b);
    else
        namedButtons_.push_back(std::move(b));
}

const Input::Axis* Input::axis(std::string_view name) const {
    auto it = std::find_if(namedAxes_.begin(), namedAxes_.end(), [&](const Axis& x) { return x.name == name; });
    return it == namedAxes_.end() ? nullptr : &*it;
}

const Input::Button* Input::button(std::string_view name) const {
    auto it = std::find_if(namedButtons_.begin(), namedButtons_.end(), [&](const Button& x) { return x.name == name; });
    return it == namedButtons_.end() ? nullptr : &*it;
}

// Opposite keys cancel out, leaving the stick to decide. A tie goes to the keys: D held against a
// stick at -1 gives 1, while a stick at 0.6 with no key held gives 0.6.
float Input::getAxis(std::string_view name) const {
    const Axis* a = axis(name);
    if (!a) return 0.0f;
    auto anyHeld = [&](const std::vector<Key>& ks) {
        return std::any_of(ks.begin(), ks.end(), [&](Key k) { return getKey(k); });
    };
    float keys = (anyHeld(a->positive) ? 1.0f : 0.0f) - (anyHeld(a->negative) ? 1.0f : 0.0f);
    float stick = a->gamepadAxis == GamepadAxis::Count ? 0.0f : getGamepadAxis(a->gamepadAxis);
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

// The caller picks the sets, so one lookup serves held, down and up. Each key counts separately:
// pressing a second key of a button reads as down again even while the first is held. An unknown
// name reads false.
template <std::size_t K, std::size_t P>
bool Input::anyOf(std::string_view name, const std::array<bool, K>& keys, const std::array<bool, P>& pads) const {
    const Button* b = button(name);
    if (!b) return false;
    return std::any_of(b->keys.begin(), b->keys.end(), [&](Key k) { return held(keys, k); }) ||
           std::any_of(b->gamepadButtons.begin(), b->gamepadButtons.end(),
                       [&](GamepadButton g) { return held(pads, g); });
}

bool Input::getButton(std::string_view name) const { return anyOf(name, keys_, pads_); }
bool Input::getButtonDown(std::string_view name) const { return anyOf(name, keysDown_, padsDown_); }
bool Input::getButtonUp(std::string_view name) const { return anyOf(name, keysUp_, padsUp_); }

void Input::tell(InputEvent event) const {
    if (tap_) tap_(event);
}

void Input::keyEvent(Key key, bool down) {
    tell({.kind = InputEvent::Kind::Key, .code = static_cast<int>(key), .down = down});
    pending_.push_back({0, static_cast<int>(key), down});
}

void Input::gamepadButtonEvent(GamepadButton b, bool down) {
    tell({.kind = InputEvent::Kind::PadButton, .code = static_cast<int>(b), .down = down});
    pending_.push_back({1, static_cast<int>(b), down});
}

void Input::gamepadAxisEvent(GamepadAxis a, float value) {
    tell({.kind = InputEvent::Kind::PadAxis, .code = static_cast<int>(a), .value = {value, 0.0f}});
    auto i = static_cast<std::size_t>(a);
    // The tap was given the raw value; only the stored one is clamped. A later value before the
    // frame start overwrites this one.
    if (i < kAxes) pendingAxes_[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::gamepadConnectedEvent(bool connected) {
    tell({.kind = InputEvent::Kind::PadConnected, .down = connected});
    // Held at 0 or above, so a stray disconnect can't cancel out the next connect. When the last
    // gamepad goes, its axes return to rest.
    pendingGamepads_ = std::max(0, pendingGamepads_ + (connected ? 1 : -1));
    if (pendingGamepads_ == 0) pendingAxes_.fill(0.0f);
}

void Input::mouseMotionEvent(Vec2 delta) {
    tell({.kind = InputEvent::Kind::MouseMotion, .value = delta});
    pendingMouse_ += delta;
}

void Input::scrollEvent(float steps) {
    tell({.kind = InputEvent::Kind::Scroll, .value = {steps, 0.0f}});
    pendingScroll_ += steps;
}

void Input::textEvent(std::string_view utf8) {
    tell({.kind = InputEvent::Kind::Text, .text = std::string(utf8)});
    pendingText_ += utf8;
}

// Goes through the event methods instead of clearing the sets, so the "up" flags get set at the
// next frame start and the tap hears the releases.
void Input::releaseAll() {
    for (std::size_t k = 0; k < kKeys; ++k)
        if (keys_[k]) keyEvent(static_cast<Key>(k), false);
    for (std::size_t p = 0; p < kPads; ++p)
        if (pads_[p]) gamepadButtonEvent(static_cast<GamepadButton>(p), false);
}

void Input::focusLostEvent() {
    tell({.kind = InputEvent::Kind::FocusLost});
    focusLostPending_ = true;
}

void Input::OnFrameStart() {
    keysDown_.fill(false);
    keysUp_.fill(false);
    padsDown_.fill(false);
    padsUp_.fill(false);
    // Works on transitions, so a key pressed and released between two frames has both its down and
    // up flags set while reading as not held. Codes outside the set are ignored.
    auto apply = [](auto& heldSet, auto& downSet, auto& upSet, std::size_t i, bool down) {
        if (i >= heldSet.size() || heldSet[i] == down) return;  // repeats and stray releases
        heldSet[i] = down;
        (down ? downSet : upSet)[i] = true;
    };
    for (const Change& c : pending_) {
        auto i = static_cast<std::size_t>(c.code);
        if (c.kind == 0)
            apply(keys_, keysDown_, keysUp_, i, c.down);
        else
            apply(pads_, padsDown_, padsUp_, i, c.down);
    }
    pending_.clear();
    gamepads_ = pendingGamepads_;
    // Copied without a reset, because an axis keeps its position until a new event; motion and
    // scroll are per-frame sums and restart at 0.
    axes_ = pendingAxes_;
    mouseDelta_ = pendingMouse_;
    pendingMouse_ = Vec2(0.0f);
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
    // After the swap pendingText_ holds last frame's text, hence the clear.
    text_.swap(pendingText_);
    pendingText_.clear();
    // Runs last, so listeners see the new frame's state and anything they feed stays queued for
    // the next one. The flag is cleared first so that a loss reported by a listener isn't wiped,
    // and several losses between frames fire once.
    if (focusLostPending_) {
        focusLostPending_ = false;
        focusLost.invoke();
    }
}

}  // namespace host
