// The demo scene as the game binary draws it in a window: sky above, ground below, the HUD
// where the canvas puts it.
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

struct Rgb {
    float r, g, b;  // 0..1
};

class Png {
public:
    explicit Png(const std::string& path) { pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3); }
    ~Png() { stbi_image_free(pixels_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Mean colour of a box, px from the top-left.
    Rgb mean(int x, int y, int w, int h) const {
        double sum[3] = {0, 0, 0};
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                for (int c = 0; c < 3; ++c) sum[c] += pixels_[(static_cast<std::size_t>(j) * width_ + i) * 3 + c];
        const double n = 255.0 * w * h;
        return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
    }
    // Distinct colours in a coarse 4-bit-per-channel histogram: a blank frame has one or two.
    int coarseColours() const {
        std::vector<bool> seen(4096, false);
        int count = 0;
        for (int i = 0; i < width_ * height_; ++i) {
            const unsigned char* p = pixels_ + static_cast<std::size_t>(i) * 3;
            const int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
            if (!seen[key]) {
                seen[key] = true;
                ++count;
            }
        }
        return count;
    }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

class DemoScreen : public ::testing::TestWithParam<int> {};

TEST_P(DemoScreen, ShowsSkyGroundAndTheHudWhereTheCanvasPutsIt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("tb_demo_screen_{}_{}", getpid(), GetParam());
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "demo.png").string();
    const std::string command = fmt::format(
        "\"{}\" --scene Demo --frames 60 --quality {} --width 1280 --height 720 --dpi 96 --data-dir \"{}\" "
        "--screenshot \"{}\" > \"{}\" 2>&1",
        TB_TANKBATTLE, GetParam(), dir.string(), shot, (dir / "run.log").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Png png(shot);
    ASSERT_TRUE(png.loaded()) << shot;
    ASSERT_EQ(png.width(), 1280);
    ASSERT_EQ(png.height(), 720);
    EXPECT_GT(png.coarseColours(), 200);  // a drawn scene, not a cleared frame

    // Sky over the middle of the horizon: blue above red and green, and light.
    const Rgb sky = png.mean(560, 150, 160, 40);
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(sky.b, 0.6f);
    // Ground to the right of the driven tank: green leads.
    const Rgb ground = png.mean(860, 440, 120, 80);
    EXPECT_GT(ground.g, ground.r + 0.1f);
    EXPECT_GT(ground.g, ground.b + 0.2f);

    // The HUD is laid out in physical units: at 96 dpi a unit is 0.6 px.
    // The fire button (bottom right, 66 x 36 px at 9.6 px from the edges): orange left of its label.
    const Rgb fire = png.mean(1205, 678, 8, 8);
    EXPECT_GT(fire.r, 0.75f);
    EXPECT_NEAR(fire.g, 0.36f, 0.08f);
    EXPECT_LT(fire.b, 0.2f);
    // The title panel (top left): dark, with the yellow title text in it.
    const Rgb panel = png.mean(140, 10, 40, 10);
    EXPECT_LT(panel.r + panel.g + panel.b, 0.8f);
    const Rgb title = png.mean(14, 10, 90, 14);
    EXPECT_GT(title.r, panel.r + 0.1f);
    // The slider's fill (72 of 100): blue on its left part, its dark track to the right of the handle.
    const Rgb fill = png.mean(1112, 680, 40, 10);
    EXPECT_GT(fill.b, fill.r + 0.2f);
    const Rgb track = png.mean(1185, 680, 10, 10);
    EXPECT_LT(track.r + track.g + track.b, 0.6f);
}

// Low and high quality both show the whole scene.
INSTANTIATE_TEST_SUITE_P(App, DemoScreen, ::testing::Values(0, 4),
                         [](const auto& info) { return fmt::format("Quality{}", info.param); });

}  // namespace
