/*
 * Plays a controller's states on a tree of scene objects. Entering a state resolves its track
 * paths to objects once and keeps them in bound_, in track order; each advance then samples the
 * tracks at the state's time, writes the values and looks for a transition. The current state is a
 * pointer into controller_, so it is dropped whenever the controller is replaced. Either the UI
 * system or OnUpdate drives advance, not both.
 */
#include "host/ui/Animator.h"

#include "host/ui/UiReflect.h"

#include <algorithm>
#include <cmath>

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"

namespace host {

namespace {

// Lets currentStateName return a reference when there is no state.
const std::string kNoState;

// Writes one sampled value to its component. A missing RectTransform, Image or Graphic makes the
// write do nothing.
void setProperty(SceneObject& o, AnimatedProperty property, float v) {
    Transform& t = o.transform();
    // Changes one axis of a copy and goes back through the setter, leaving the other two axes as
    // they are.
    auto setAxis = [](Vec3 s, int axis, float value) {
        s[axis] = value;
        return s;
    };
    switch (property) {
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY:
            if (auto* rt = o.getComponent<RectTransform>())
                rt->anchoredPosition[property == AnimatedProperty::AnchoredPositionX ? 0 : 1] = v;
            break;
        case AnimatedProperty::LocalPositionX:
            t.setLocalPosition(setAxis(t.localPosition(), 0, v));
            break;
        case AnimatedProperty::LocalPositionY:
            t.setLocalPosition(setAxis(t.localPosition(), 1, v));
            break;
        case AnimatedProperty::LocalPositionZ:
            t.setLocalPosition(setAxis(t.localPosition(), 2, v));
            break;
        case AnimatedProperty::ScaleX:
            t.setLocalScale(setAxis(t.localScale(), 0, v));
            break;
        case AnimatedProperty::ScaleY:
            t.setLocalScale(setAxis(t.localScale(), 1, v));
            break;
        case AnimatedProperty::ScaleZ:
            t.setLocalScale(setAxis(t.localScale(), 2, v));
            break;
        case AnimatedProperty::Scale:
            t.setLocalScale(Vec3(v));
            break;
        case AnimatedProperty::ColorAlpha:
            for (Graphic* g : o.getComponents<Graphic>()) g->color.a = v;
            break;
        case AnimatedProperty::FillAmount:
            if (auto* image = o.getComponent<Image>()) image->setFillAmount(v);
            break;
        case AnimatedProperty::Active:
            o.setActive(v >= 0.5f);
            break;
    }
}

}  // namespace

// The old state pointer and bindings belong to the replaced controller, so both are cleared. On a
// disabled animator started_ stays false, which makes the next OnEnable restart even with
// keepStateOnDisable set.
void Animator::setController(AnimatorController controller) {
    controller_ = std::move(controller);
    current_ = nullptr;
    bound_.clear();
    started_ = false;
    if (isActiveAndEnabled()) restart();
}

// Parameters are refilled before the entry state is entered. A controller without states leaves
// current_ null, and advance then does nothing.
void Animator::restart() {
    parameters_.clear();
    for (const AnimatorParameter& p : controller_.parameters) parameters_.emplace_back(p.name, p.defaultValue);
    started_ = true;
    enter(controller_.entryState());
}

void Animator::setBool(std::string_view name, bool value) {
    for (auto& [n, v] : parameters_) {
        if (n == name) {
            v = value;
            return;
        }
    }
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& [n, v] : parameters_) {
        if (n == name) return v;
    }
    return false;
}

bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
}

const std::string& Animator::currentStateName() const { return current_ ? current_->name : kNoState; }

// Not wrapped for loops: 2.5 s into a 1 s state gives 2.5. A state of zero length counts as
// finished at once, which also avoids dividing by zero.
float Animator::normalizedTime() const {
    if (!current_) return 0.0f;
    return current_->length > 0.0f ? time_ / current_->length : 1.0f;
}

// Ignores transitions and leaves the parameters alone; playing the current state starts it again
// from 0.
bool Animator::play(std::string_view stateName) {
    const AnimatorState* s = controller_.state(stateName);
    if (!s) return false;
    enter(s);
    return true;
}

void Animator::enter(const AnimatorState* state) {
    current_ = state;
    time_ = 0.0f;
    bound_.clear();
    if (!state) return;
    for (const AnimationTrack& track : state->tracks) {
        SceneObject* target = track.path.empty() ? sceneObject() : sceneObject()->findChild(track.path);
        if (!target)
            log::warning("animator '{}': no object '{}' for state '{}'", sceneObject()->name(), track.path,
                         state->name);
        // A target that was not found is stored too, so that bound_[i] keeps matching tracks[i].
        bound_.emplace_back(target);
    }
    // Poses the objects at time 0 right away, without waiting for the next advance.
    apply();
}

// A looping state wraps its time, so 2.5 s in a 1 s state samples at 0.5 s; others stop at their
// length. Tracks whose object is missing are skipped.
void Animator::apply() {
    if (!current_) return;
    float t = time_;
    if (current_->loop && current_->length > 0.0f)
        t = std::fmod(t, current_->length);
    else
        t = std::min(t, current_->length);
    for (std::size_t i = 0; i < current_->tracks.size(); ++i) {
        const AnimationTrack& track = current_->tracks[i];
        if (SceneObject* o = bound_[i].get()) setProperty(*o, track.property, track.sample(t));
    }
}

// Reads current_ without a check, so it needs a current state; advance makes sure of that.
bool Animator::holds(const AnimatorTransition& t) const {
    if (!t.from.empty() && t.from != current_->name) return false;
    if (t.to == current_->name && t.from.empty()) return false;  // "any state" never re-enters itself
    // With neither a condition nor an exit time it would hold on every frame.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    // The unwrapped time lets an exitTime of 2 wait for two full rounds of a loop.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return getBool(c.parameter) == c.value; });
}

// The pose is written before transitions are tested, so a state shows its end before it is left.
// From 0.95 s in a 1 s state, a dt of 0.1 samples at 1 s, then an exitTime of 1 holds; the next
// state starts at 0 and the extra 0.05 s is dropped.
void Animator::advance(float dt) {
    if (!current_) return;
    time_ += std::max(dt, 0.0f);
    apply();
    for (const AnimatorTransition& t : controller_.transitions) {
        if (!holds(t)) continue;
        // A transition to an unknown state is passed over and later ones still get their turn. At
        // most one is taken per call.
        if (const AnimatorState* next = controller_.state(t.to)) {
            enter(next);
            return;
        }
    }
}

void Animator::OnEnable() {
    if (UiSystem* ui = sceneObject()->world().service<UiSystem>()) ui->attach(*this);
    if (!started_ || !keepStateOnDisable) restart();
}

void Animator::OnDisable() {
    if (UiSystem* ui = sceneObject()->world().service<UiSystem>()) ui->detach(*this);
}

void Animator::OnUpdate() {
    // The UI system already advances attached animators; doing it here too would run them at
    // double speed.
    if (sceneObject()->world().service<UiSystem>()) return;
    const Clock& c = sceneObject()->world().clock();
    advance(updateMode == UpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime);
}

void Animator::reflect(Reflector<Animator>& r) {
    r.field("controller", &Animator::controller_)
        .field("updateMode", &Animator::updateMode)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

}  // namespace host
