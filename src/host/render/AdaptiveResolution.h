#pragma once

namespace host {

// Keeps the frame rate by trading 3D resolution: fed each frame's real length and the time a
// frame may take, it steps the resolution down when frames keep missing that time and back up
// once they keep making it. A step that missed again soon after stepping up is not retried for
// a while, so a device on the edge does not flicker between two sizes.
class AdaptiveResolution final {
public:
    static constexpr float kStep = 0.1f;         // of the level's resolution
    static constexpr float kLowest = 0.6f;       // never below this fraction of it
    static constexpr float kMissWindow = 2.0f;   // s of frames averaged before stepping down
    static constexpr float kRoomWindow = 5.0f;   // s of frames on time before stepping up
    static constexpr float kMissFactor = 1.2f;   // a frame this much over the target misses
    static constexpr float kRoomFactor = 1.05f;  // a mean at most this far over it holds
    static constexpr float kRetryDelay = 30.0f;  // s before a scale that failed is tried again

    // frameSeconds: the frame's real length; targetSeconds: what it may take (1 / frame rate).
    void feed(float frameSeconds, float targetSeconds);
    // The factor on the quality level's resolution scale, kLowest..1.
    float scale() const { return scale_; }
    void reset();

private:
    float scale_ = 1.0f;
    float windowTime_ = 0.0f;  // s summed this window
    int windowFrames_ = 0;
    float onTime_ = 0.0f;       // s in a row of windows that held the target
    float sinceUp_ = 1e9f;      // s since the last step up
    float failedScale_ = 2.0f;  // the scale a step up reached that then missed
    float failedAge_ = 0.0f;    // s since it failed
};

}  // namespace host
