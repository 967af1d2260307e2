#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

template <class T>
class Reflector;

// What an animation track drives on its object.
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,  // RectTransform, canvas units
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,  // Transform, m
    ScaleX,
    ScaleY,
    ScaleZ,
    Scale,       // Transform local scale (Scale: all three)
    ColorAlpha,  // every Graphic on the object, 0..1
    FillAmount,  // Image, 0..1
    Active       // the object's active flag: on at values >= 0.5
};

struct AnimationKey {
    float time = 0.0f;   // s from the state's start
    float value = 0.0f;  // in the property's units
};

// One property of one object (path of child names from the animator's object; "" itself),
// linear between keys (Active steps) and held before the first and after the last key.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::ColorAlpha;
    std::vector<AnimationKey> keys;  // in time order

    float sample(float time) const;

    static void reflect(Reflector<AnimationTrack>& r);
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // s: normalized time 1 at the end
    bool loop = false;    // past its length the tracks start again (normalized time goes on past 1)
    std::vector<AnimationTrack> tracks;

    static void reflect(Reflector<AnimatorState>& r);
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;  // the bool parameter must equal it

    static void reflect(Reflector<AnimatorCondition>& r);
};

// From one state (or any state, with from empty) to another when every condition holds and,
// with hasExitTime, the state has reached exitTime (normalized). The first transition in list
// order that holds wins; a transition needs a condition or an exit time.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized

    static void reflect(Reflector<AnimatorTransition>& r);
};

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;

    static void reflect(Reflector<AnimatorParameter>& r);
};

// A state machine description an Animator runs; loadable from content files.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimatorState* state(std::string_view stateName) const;
    const AnimatorState* entryState() const;

    static void reflect(Reflector<AnimatorController>& r);
};

}  // namespace host
