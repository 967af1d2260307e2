// The menu as the game binary draws it in a window on a first run: the showroom with the
// starter on its platform, the tab bar, the money and the battle button where the canvas puts them.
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

// 1 natively; 2 under an emulator, where the shot is half size at half the dpi.
constexpr int kDivisor = TB_SCREEN_DIVISOR;

class MenuScreen : public ::testing::TestWithParam<int> {};

TEST_P(MenuScreen, ShowsTheShowroomTheTabBarAndTheBattleButton) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("tb_menu_screen_{}_{}", getpid(), GetParam());
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "menu.png").string();
    const std::string command = fmt::format(
        "\"{}\" --scene Menu --frames 30 --quality {} --width {} --height {} --dpi {} --data-dir \"{}\" "
        "--prefs \"{}\" --screenshot \"{}\" > \"{}\" 2>&1",
        TB_TANKBATTLE, GetParam(), 1280 / kDivisor, 720 / kDivisor, 160 / kDivisor, dir.string(),
        (dir / "prefs.sqlite").string(), shot, (dir / "run.log").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Png png(shot);
    ASSERT_TRUE(png.loaded()) << shot;
    ASSERT_EQ(png.width(), 1280 / kDivisor);
    ASSERT_EQ(png.height(), 720 / kDivisor);
    // Mean colour of a rectangle given in canvas units (pixels at full size).
    const auto mean = [&png](int x, int y, int w, int h) {
        return png.mean(x / kDivisor, y / kDivisor, w / kDivisor, h / kDivisor);
    };
    EXPECT_GT(png.coarseColours(), 200 / kDivisor);  // a lit room, not a cleared frame

    // At 160 dpi a canvas unit is a pixel. The tab rail down the left is dark; the money (gold,
    // "500$" after the starter) in the top-right corner.
    const Rgb bar = mean(40, 400, 40, 8);
    EXPECT_LT(bar.r + bar.g + bar.b, 0.45f);
    const Rgb money = mean(1140, 20, 70, 25);
    EXPECT_GT(money.r, money.b + 0.15f);
    // The battle button (the starter is bought) at the bottom middle: orange left of its label.
    const Rgb battle = mean(645, 672, 30, 30);
    EXPECT_GT(battle.r, 0.5f);
    EXPECT_GT(battle.r, battle.b + 0.4f);
    EXPECT_GT(battle.g, battle.b + 0.2f);
    // The showroom's grey walls behind the model, lit.
    const Rgb wall = mean(900, 150, 60, 40);
    EXPECT_GT(wall.r + wall.g + wall.b, 0.3f);
}

// Low and high quality both draw the whole menu.
INSTANTIATE_TEST_SUITE_P(App, MenuScreen, ::testing::Values(0, 4),
                         [](const auto& info) { return fmt::format("Quality{}", info.param); });

}  // namespace
