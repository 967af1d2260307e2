/*
 * Carries one tween from its delay through its running time to its end. advance counts the delay
 * down, calls begin_ once to read the start value, then calls apply_ with eased progress. Reaching
 * the duration and kill both end in finish, after which further calls do nothing.
 */
#include "host/ui/Tween.h"

#include <algorithm>

namespace host {

Tween::Tween(TweenId id, Ref<Object> target, float duration, Begin begin, Apply apply)
    : id_(id),
      target_(std::move(target)),
      duration_(std::max(duration, 0.0f)),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::setSnapping(bool snap) {
    snap_ = snap;
    return *this;
}

Tween& Tween::setUnscaledTime(bool on) {
    unscaled_ = on;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

bool Tween::advance(float dt) {
    if (finished_) return false;
    if (!target_) {
        finished_ = true;
        return false;
    }
    if (!started_) {
        delay_ -= dt;
        if (delay_ > 0.0f) return true;
        // With 0.25 s of delay left and a step of 0.4 s, 0.15 s counts as running time.
        dt = -delay_;  // the part of this step after the delay
        delay_ = 0.0f;
        started_ = true;
        begin_();
    }
    elapsed_ += dt;
    // A zero duration finishes here at once, before the division below.
    if (elapsed_ >= duration_) {
        finish(true);
        return false;
    }
    apply_(evaluateEase(ease_, elapsed_ / duration_), snap_);
    return true;
}

void Tween::kill(bool complete) {
    if (finished_) return;
    if (complete && target_ && !started_) {
        // apply_ blends from the start value, so it must be read even when the delay has not
        // passed.
        started_ = true;
        begin_();
    }
    finish(complete && static_cast<bool>(target_));
}

void Tween::finish(bool complete) {
    // Set before the callback runs, so a kill made from inside it returns at once.
    finished_ = true;
    if (!complete) return;
    apply_(1.0f, snap_);
    if (auto callback = std::move(onComplete_)) callback();
}

}  // namespace host
