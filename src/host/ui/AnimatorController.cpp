/*
 * Holds the lookups and the key interpolation that an Animator relies on, and registers the
 * description's fields for loading. State lookups return pointers into the states vector, so they
 * last only until that vector changes.
 */
#include "host/ui/AnimatorController.h"

#include "host/ui/UiReflect.h"

#include <algorithm>

namespace host {

// Times outside the keys take the nearest end value, and a track without keys gives 0. Between
// keys at 0 s (value 0) and 1 s (value 10), 0.25 s gives 2.5.
float AnimationTrack::sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two checks above guarantee that it exists and has a
    // key before it. Where two inner keys share a time, the later one in the list applies from
    // that moment, giving a jump.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // Active keeps the earlier key's value until the next key. The time test matters only for keys
    // out of order, where the division below could be by zero.
    if (property == AnimatedProperty::Active || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

// With duplicate names the first state in the list wins.
const AnimatorState* AnimatorController::state(std::string_view stateName) const {
    auto it = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == stateName; });
    return it == states.end() ? nullptr : &*it;
}

// A defaultState that names no state falls back to the first one; null means there are no states.
const AnimatorState* AnimatorController::entryState() const {
    if (const AnimatorState* s = defaultState.empty() ? nullptr : state(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

void AnimationTrack::reflect(Reflector<AnimationTrack>& r) {
    r.field("path", &AnimationTrack::path)
        .field("property", &AnimationTrack::property)
        .field("keys", &AnimationTrack::keys);
}

void AnimatorState::reflect(Reflector<AnimatorState>& r) {
    r.field("name", &AnimatorState::name)
        .field("length", &AnimatorState::length)
        .field("loop", &AnimatorState::loop)
        .field("tracks", &AnimatorState::tracks);
}

void AnimatorCondition::reflect(Reflector<AnimatorCondition>& r) {
    r.field("parameter", &AnimatorCondition::parameter).field("value", &AnimatorCondition::value);
}

void AnimatorTransition::reflect(Reflector<AnimatorTransition>& r) {
    r.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("hasExitTime", &AnimatorTransition::hasExitTime)
        .field("exitTime", &AnimatorTransition::exitTime);
}

void AnimatorParameter::reflect(Reflector<AnimatorParameter>& r) {
    r.field("name", &AnimatorParameter::name).field("defaultValue", &AnimatorParameter::defaultValue);
}

// Nested lists rely on the reflect functions of their element types above.
void AnimatorController::reflect(Reflector<AnimatorController>& r) {
    r.field("name", &AnimatorController::name)
        .field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("defaultState", &AnimatorController::defaultState);
}

}  // namespace host
