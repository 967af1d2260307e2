/*
 * Sums frame times into windows of at least two seconds and lets only a finished window's mean
 * move the scale, one step at a time.
 */
#include "host/render/AdaptiveResolution.h"

#include <algorithm>

namespace host {

void AdaptiveResolution::feed(float frameSeconds, float targetSeconds) {
    if (frameSeconds <= 0.0f || targetSeconds <= 0.0f) return;
    windowTime_ += frameSeconds;
    ++windowFrames_;
    sinceUp_ += frameSeconds;
    failedAge_ += frameSeconds;
    if (windowTime_ < kMissWindow) return;
    const float mean = windowTime_ / static_cast<float>(windowFrames_);
    const float window = windowTime_;
    windowTime_ = 0.0f;
    windowFrames_ = 0;
    // At a 16.7 ms target, a mean above 20 ms steps down, one up to 17.5 ms counts as on time, and
    // one between merely ends the on-time run.
    if (mean > targetSeconds * kMissFactor) {
        if (sinceUp_ < kRoomWindow + kMissWindow) {  // the last step up did not hold
            failedScale_ = scale_;
            failedAge_ = 0.0f;
        }
        scale_ = std::max(kLowest, scale_ - kStep);
        onTime_ = 0.0f;
        return;
    }
    if (mean > targetSeconds * kRoomFactor) {
        onTime_ = 0.0f;
        return;
    }
    onTime_ += window;
    if (onTime_ < kRoomWindow || scale_ >= 1.0f) return;
    const float up = std::min(1.0f, scale_ + kStep);
    // The tolerance absorbs float rounding, so 0.7 + 0.1 still matches a failed 0.8.
    if (up >= failedScale_ - 1e-4f && failedAge_ < kRetryDelay) return;
    scale_ = up;
    onTime_ = 0.0f;
    sinceUp_ = 0.0f;
}

void AdaptiveResolution::reset() { *this = AdaptiveResolution{}; }

}  // namespace host
