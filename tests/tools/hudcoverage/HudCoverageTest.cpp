/*
 * Checks, on tiny PNG fixtures, how much of a picture a HUD changes. The tests load a frame with
 * the HUD and one without, then compare them pixel by pixel against a threshold, as a count or as
 * a map. Failures come back as an empty optional plus a message.
 */
#include <gtest/gtest.h>

#include "HudCoverage.h"

namespace {

std::string fixture(const char* name) {
    return std::string(TB_SOURCE_DIR) + "/tests/tools/hudcoverage/fixtures/" + name;
}

hudcoverage::Picture load(const char* name) {
    std::string error;
    auto picture = hudcoverage::loadPng(fixture(name), error);
    EXPECT_TRUE(picture.has_value()) << error;
    // An unreadable fixture fails the test here yet still yields an empty picture, so the missing
    // optional is never dereferenced.
    return picture.value_or(hudcoverage::Picture{});
}

// with-hud.png (RGBA) against without.png (RGB, all grey 100): one pixel 25 redder, one 24
// redder, one 25 less blue, one 10 lighter in every channel, four unchanged.
TEST(HudCoverage, CountsPixelsWhereAChannelMovedBeyondTheThreshold) {
    std::string error;
    const auto coverage = hudcoverage::measure(load("with-hud.png"), load("without.png"), 24, error);
    ASSERT_TRUE(coverage.has_value()) << error;
    EXPECT_EQ(coverage->total, 8);
    // The threshold is exclusive: a move of 25 counts in either direction, 24 does not.
    EXPECT_EQ(coverage->changed, 2);
    EXPECT_DOUBLE_EQ(coverage->share(), 0.25);
}

TEST(HudCoverage, ThresholdDecidesWhatIsFaintEnoughToIgnore) {
    std::string error;
    const auto strict = hudcoverage::measure(load("with-hud.png"), load("without.png"), 9, error);
    ASSERT_TRUE(strict.has_value());
    // At 9 the moves of 25, 24, 25 and 10 all count.
    EXPECT_EQ(strict->changed, 4);
}

TEST(HudCoverage, RefusesPicturesOfDifferentSizes) {
    std::string error;
    EXPECT_FALSE(hudcoverage::measure(load("with-hud.png"), load("wide.png"), 24, error).has_value());
    EXPECT_NE(error.find("4x2"), std::string::npos) << error;
}

TEST(HudCoverage, ChangeMapIsWhiteExactlyWhereTheHudCounts) {
    const auto map = hudcoverage::changeMap(load("with-hud.png"), load("without.png"), 24);
    ASSERT_EQ(map.rgb.size(), 8u * 3u);
    EXPECT_EQ(map.rgb[0], 255);      // red +25
    // 100 is the grey of the picture without the HUD; the other one holds 124 here.
    EXPECT_EQ(map.rgb[3], 100 / 3);  // red +24: the scene, dimmed
    EXPECT_EQ(map.rgb[6 + 2], 255);  // blue -25
}

TEST(HudCoverage, AMissingFileSaysWhich) {
    std::string error;
    EXPECT_FALSE(hudcoverage::loadPng(fixture("none.png"), error).has_value());
    EXPECT_NE(error.find("none.png"), std::string::npos);
}

}  // namespace
