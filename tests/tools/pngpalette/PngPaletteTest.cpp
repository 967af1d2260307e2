/*
 * Checks palette reduction, PNG encoding and halving on pictures built in memory. One test sends a
 * four-colour picture through quantize and encodePng and decodes it with stb_image; the other
 * gives quantize more colours than a palette holds.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include "PngPalette.h"

namespace {

// 16 x 8 of four colours whose channels are multiples of 8 (each its own histogram bin).
pngpalette::Rgb fourColours() {
    pngpalette::Rgb picture{16, 8, {}};
    const std::uint8_t colours[4][3] = {{0, 0, 0}, {248, 8, 16}, {40, 200, 96}, {128, 128, 128}};
    // Bands four pixels wide, shifted by one colour per row: row 0 runs 0, 1, 2, 3 and row 1 runs
    // 1, 2, 3, 0.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c) picture.pixels.push_back(colours[(x / 4 + y) % 4][c]);
    return picture;
}

TEST(PngPalette, AFewColoursSurviveExactlyAndTheFileReadsBack) {
    const pngpalette::Rgb picture = fourColours();
    const auto bytes = pngpalette::encodePng(pngpalette::quantize(picture));
    int width = 0, height = 0, channels = 0;
    // The final 3 makes stb expand palette entries to RGB, matching the layout of picture.pixels.
    stbi_uc* read = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), read));
    stbi_image_free(read);
}

TEST(PngPalette, ManyColoursAreCutTo256AndHalvingAverages) {
    // Red and green encode x and y, so all 4096 pixels differ in colour.
    pngpalette::Rgb ramp{64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ramp.pixels.insert(ramp.pixels.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                                   static_cast<std::uint8_t>((x + y) * 2)});
    const auto indexed = pngpalette::quantize(ramp);
    EXPECT_EQ(indexed.palette.size(), 256u);
    const auto half = pngpalette::halve(ramp);
    EXPECT_EQ(half.width, 32);
    EXPECT_EQ(half.pixels[0], 2);  // (0 + 4 + 0 + 4) / 4
}

}  // namespace
