#include "host/ui/AnimatorController.h"

#include <algorithm>

namespace host {

float AnimationTrack::sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (property == AnimatedProperty::Active || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

const AnimatorState* AnimatorController::state(std::string_view stateName) const {
    auto it = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == stateName; });
    return it == states.end() ? nullptr : &*it;
}

const AnimatorState* AnimatorController::entryState() const {
    if (const AnimatorState* s = defaultState.empty() ? nullptr : state(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace host
