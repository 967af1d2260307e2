#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/AnimatorController.h"

namespace host {

template <class T>
class Reflector;

// Runs an AnimatorController on its object: the current state's tracks set their properties
// every frame, bool parameters steer the transitions. Each enabling starts it afresh in the
// entry state with the parameters at their defaults (unless keepStateOnDisable). Tracks on the
// animator's own object should not drive Active (it would stop itself).
class Animator final : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };  // game time, or real time (runs while paused)

    UpdateMode updateMode = UpdateMode::Normal;
    bool keepStateOnDisable = false;  // re-enabling goes on where it was

    // The fields scene files set.
    static void reflect(Reflector<Animator>& r);

    const AnimatorController& controller() const { return controller_; }
    // Replaces the description; the parameters take their defaults and, once the animator has
    // been enabled, it restarts in the entry state.
    void setController(AnimatorController controller);

    void setBool(std::string_view name, bool value);  // unknown names are ignored
    bool getBool(std::string_view name) const;        // false for unknown names
    bool hasParameter(std::string_view name) const;

    // Name of the current state ("" before the first enable or without states).
    const std::string& currentStateName() const;
    // Time in the current state over its length: 0 on entry, 1 at its end, more past it.
    float normalizedTime() const;
    float stateTime() const { return time_; }  // s
    // Jumps to a state now; false when there is none of that name.
    bool play(std::string_view stateName);

    // Moves the current state on by dt (s), sets its properties, then takes the first transition
    // that holds. The UI system calls it every frame after the updates and routines (so a bool
    // set by a routine is seen in the same frame); without a UI system, OnUpdate does.
    void advance(float dt);

    // When enabled: joins the UI system and (re)starts in the entry state.
    void OnEnable() override;
    // When disabled: leaves the UI system.
    void OnDisable() override;
    // Every frame: advances itself when the world has no UI system.
    void OnUpdate() override;

private:
    void restart();
    void enter(const AnimatorState* state);
    void apply();
    bool holds(const AnimatorTransition& t) const;

    AnimatorController controller_;
    std::vector<std::pair<std::string, bool>> parameters_;
    const AnimatorState* current_ = nullptr;
    std::vector<Ref<SceneObject>> bound_;  // per track of the current state
    float time_ = 0.0f;
    bool started_ = false;  // has been enabled since the controller was set
};

}  // namespace host
