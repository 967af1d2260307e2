#include <gtest/gtest.h>

#include "weapons/RadarSystem.h"

namespace {

// The radar side stays a corner element from a small phone to a wide one and a desktop window.
TEST(RadarSystemTest, SideFollowsTheScreenWithinPhysicalLimits) {
    struct Case {
        float width, height, dpi;
        float side;  // px
    };
    const Case cases[] = {
        {800, 480, 96, 120},                    // a quarter of the height
        {1280, 720, 400, 15.0f / 25.4f * 400},  // the physical minimum on a dense phone
        {2400, 1080, 400, 270},                 // a quarter of the height
        {2400, 1080, 96, 45.0f / 25.4f * 96},   // the physical maximum on a big monitor
        {320, 240, 600, 240 * 0.35f},           // never more than a corner of the screen
    };
    const RadarSystem radar;
    for (const Case& c : cases) {
        const float side = radar.sideFor(c.width, c.height, c.dpi);
        EXPECT_NEAR(side, c.side, 0.01f) << c.width << "x" << c.height << " at " << c.dpi << " dpi";
        EXPECT_LE(side, c.height * 0.35f);
    }
}

}  // namespace
