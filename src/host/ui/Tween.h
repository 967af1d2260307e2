#pragma once

#include <cstdint>
#include <functional>

#include "host/core/Object.h"
#include "host/core/Ref.h"
#include "host/ui/Ease.h"

namespace host {

using TweenId = std::uint64_t;

// One running interpolation of a value toward a goal over a duration, made by TweenRunner. The
// start value is read when the tween starts (after its delay), so chained tweens start where the
// last one ended. The setters chain: runner.scale(t, goal, 0.3f).setEase(Ease::OutBack).onComplete(f).
// A tween whose target is destroyed ends silently. A Tween& stays valid until the tween ends;
// keep id() to refer to it later.
class Tween final {
public:
    // Reads the start value.
    using Begin = std::function<void()>;
    // Sets the value for an eased progress (0 start, 1 goal); snap asks for whole numbers.
    using Apply = std::function<void(float progress, bool snap)>;

    Tween(TweenId id, Ref<Object> target, float duration, Begin begin, Apply apply);

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);                     // s before it starts
    Tween& setSnapping(bool snap);                      // whole numbers (px on a canvas at scale 1)
    Tween& setUnscaledTime(bool on);                    // real time: runs while game time is frozen
    Tween& onComplete(std::function<void()> callback);  // once, when it reaches its goal

    TweenId id() const { return id_; }
    bool isActive() const { return !finished_; }
    bool unscaledTime() const { return unscaled_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }  // s since it started (after the delay)

    // Moves time on by dt (s); false once it has ended. Called by the runner.
    bool advance(float dt);
    // Stops it; with complete it jumps to the goal and calls the completion callback.
    void kill(bool complete);

private:
    void finish(bool complete);

    TweenId id_;
    Ref<Object> target_;
    float duration_;  // s
    Begin begin_;
    Apply apply_;
    std::function<void()> onComplete_;
    Ease ease_ = Ease::Linear;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    bool snap_ = false;
    bool unscaled_ = false;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace host
