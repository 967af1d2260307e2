// The 3D resolution stepping down when frames keep missing their time and back up with room.
#include <gtest/gtest.h>

#include "host/render/AdaptiveResolution.h"
#include "host/render/FramePacer.h"

namespace host {
namespace {

constexpr float kTarget = 1.0f / 60.0f;  // s

// Feeds seconds of frames of one length.
void run(AdaptiveResolution& a, float frame, float seconds) {
    for (float t = 0.0f; t < seconds; t += frame) a.feed(frame, kTarget);
}

TEST(AdaptiveResolution, StepsDownOnSlowFramesAndBackUpOnceTheyHold) {
    AdaptiveResolution a;
    run(a, kTarget, 10.0f);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);  // on time from the start: nothing to change
    run(a, kTarget * 1.02f, 10.0f);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);  // a little over is no miss
    run(a, kTarget * 1.5f, AdaptiveResolution::kMissWindow + 0.1f);
    EXPECT_NEAR(a.scale(), 1.0f - AdaptiveResolution::kStep, 1e-4f);
    run(a, kTarget * 2.0f, 30.0f);
    EXPECT_NEAR(a.scale(), AdaptiveResolution::kLowest, 1e-4f);  // never below the floor
    run(a, kTarget, AdaptiveResolution::kRoomWindow + AdaptiveResolution::kMissWindow + 0.1f);
    EXPECT_NEAR(a.scale(), AdaptiveResolution::kLowest + AdaptiveResolution::kStep, 1e-4f);
    run(a, kTarget, 60.0f);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
}

TEST(AdaptiveResolution, AStepUpThatMissesIsNotRetriedAtOnce) {
    AdaptiveResolution a;
    run(a, kTarget * 1.5f, AdaptiveResolution::kMissWindow + 0.1f);
    run(a, kTarget, AdaptiveResolution::kRoomWindow + AdaptiveResolution::kMissWindow + 0.1f);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
    run(a, kTarget * 1.5f, 2.0f * AdaptiveResolution::kMissWindow + 0.1f);  // full size is too much
    EXPECT_LT(a.scale(), 1.0f);
    run(a, kTarget, AdaptiveResolution::kRetryDelay * 0.5f);
    EXPECT_LT(a.scale(), 1.0f);
    run(a, kTarget, AdaptiveResolution::kRetryDelay);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
}

TEST(FramePacer, TheCapBoundsEveryTargetButARepeatableRun) {
    struct Case {
        int cap;
        int target;
        int rate;
    };
    const Case cases[] = {{60, 120, 60}, {60, -1, 60}, {60, 30, 30}, {30, 120, 30}, {30, 0, 0}};
    for (const Case& c : cases) {
        FramePacer::setFrameCap(c.cap);
        EXPECT_EQ(FramePacer::effectiveRate(c.target), c.rate) << c.cap << " " << c.target;
    }
    FramePacer::setFrameCap(FramePacer::kDefaultCap);
}

}  // namespace
}  // namespace host
