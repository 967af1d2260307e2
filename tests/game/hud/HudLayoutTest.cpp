// The battle HUD as the battle loads it, laid out at the three screen classes: its controls never
// overlap, leave the middle third of the screen free, and are large enough for a thumb; the
// left-handed option mirrors them; the joystick's area and the touch sight never overlap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cameras/CameraWorld.h"
#include "host/content/Instantiate.h"
#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "hud/HudLayout.h"
#include "state/PlayerOptions.h"

namespace {

// One row of the test matrix: the screen to simulate and the class the layout must choose for it.
// The name also becomes part of the test's name.
struct ScreenCase {
    const char* name;
    host::Vec2 size;  // px
    float dpi;
    HudLayout::ScreenClass screenClass;
};

const ScreenCase kScreens[] = {{"small phone 800x480", {800, 480}, 233, HudLayout::ScreenClass::SmallPhone},
                               {"desktop 1280x720", {1280, 720}, 96, HudLayout::ScreenClass::Desktop},
                               {"large phone 2400x1080", {2400, 1080}, 400, HudLayout::ScreenClass::LargePhone}};

// What a thumb presses, and the read-outs that must not sit under one.
const char* const kControls[] = {"Controls/Weapons/Fire",    "Controls/Weapons/AutoFire", "Controls/Weapons/Weapon0",
                                 "Controls/Weapons/Weapon1", "Controls/Weapons/Zoom",     "Controls/Weapons/Night",
                                 "Controls/Top/PauseButton"};
// Read-outs are checked for position and overlap like the controls, but not for thumb size, as
// nobody has to press them.
const char* const kReadouts[] = {"Controls/Top/PilotPanel", "Controls/Top/Clock", "Controls/Top/Score",
                                 "Controls/Top/Teammates", "Controls/Top/Enemies"};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning 0
// to 10 and one starting at 10 are apart.
bool overlap(const host::Rect& a, const host::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const host::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
}

class HudLayoutTest : public cameras_test::CameraWorld, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Density and screen size are set before the HUD is created, so its first layout already works
    // with them. The two frames then let the layout settle before any rectangle is read.
    void SetUp() override {
        host::Screen::forceDpi(GetParam().dpi);
        game.ui().ui.setScreenSize(GetParam().size);
        hud = host::instantiate(host::TemplateRef{"HUD/BattleHUD"}, host::Vec3(0.0f), host::math::identity());
        ASSERT_NE(hud, nullptr);
        frames(2);
    }
    // The forced density is global and would carry over into later tests; zero ends the override.
    void TearDown() override { host::Screen::forceDpi(0); }

    // A missing object is reported by EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller then gets a default rectangle and the test goes on to the other
    // paths.
    host::Rect rectOf(const char* path) {
        host::SceneObject* o = hud->findChild(path);
        EXPECT_NE(o, nullptr) << path;
        const auto* rect = o ? o->getComponent<host::RectTransform>() : nullptr;
        return rect ? rect->canvasRect() : host::Rect{};
    }

    host::SceneObject* hud = nullptr;
};

TEST_P(HudLayoutTest, ControlsApartOutOfTheMiddleAndThumbSized) {
    const ScreenCase& screen = GetParam();
    EXPECT_EQ(hud->getComponent<HudLayout>()->screenClass(), screen.screenClass);
    std::vector<std::pair<std::string, host::Rect>> all;
    for (const char* path : kControls) all.emplace_back(path, rectOf(path));
    for (const char* path : kReadouts) all.emplace_back(path, rectOf(path));
    // On the 1280x720 screen this spans about 427 to 853 px across and 240 to 480 px down.
    const host::Rect middle{screen.size.x / 3, screen.size.y / 3, screen.size.x / 3, screen.size.y / 3};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [name, rect] = all[i];
        // An empty rectangle could pass the overlap checks unnoticed, so a real width is required
        // first.
        EXPECT_GT(rect.width, 0.0f) << name;
        EXPECT_FALSE(overlap(rect, middle)) << name << " at " << describe(rect) << " is in the middle third";
        EXPECT_GE(rect.x, 0.0f) << name;
        EXPECT_LE(rect.x + rect.width, screen.size.x + 0.5f) << name;
        // Starting at i + 1 compares each pair once and never a rectangle with itself; the 12
        // entries give 66 pairs.
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(overlap(rect, all[j].second)) << name << " overlaps " << all[j].first;
    }
    for (const char* path : kControls) {
        const host::Rect rect = rectOf(path);
        // The shorter side counts, converted with the forced density. Nine millimetres are about
        // 83 px at 233 dpi, 34 px at 96 dpi and 142 px at 400 dpi, so a size fixed in pixels would
        // not do for all three screens.
        EXPECT_GE(host::Screen::millimetres(std::min(rect.width, rect.height)), 9.0f) << path;
    }
    // The joystick's area and the touch sight take a finger each, never both.
    EXPECT_FALSE(overlap(rectOf("Controls/MoveArea"), rectOf("Controls/TouchSight")));
}

TEST_P(HudLayoutTest, LeftHandedMirrorsTheThumbControls) {
    const ScreenCase& screen = GetParam();
    std::vector<host::Rect> right;
    const char* const mirrored[] = {"Controls/Weapons/Fire", "Controls/Weapons/Weapon0", "Controls/Weapons/Zoom",
                                    "Controls/MoveArea", "Controls/TouchSight"};
    // The right-handed rectangles are copied before the option changes, as they are the reference
    // for the mirrored ones.
    for (const char* path : mirrored) right.push_back(rectOf(path));
    Quorvan::PlayerOptions::leftHanded(true);
    frames(1);
    for (std::size_t i = 0; i < right.size(); ++i) {
        const host::Rect left = rectOf(mirrored[i]);
        // Mirroring swaps the distances to the left and right edges: on an 800 px screen, a
        // control at x = 700 that is 80 px wide must move to x = 20. Height on the screen and
        // width stay the same.
        EXPECT_NEAR(left.x, screen.size.x - right[i].x - right[i].width, 0.5f) << mirrored[i];
        EXPECT_NEAR(left.y, right[i].y, 0.5f) << mirrored[i];
        EXPECT_NEAR(left.width, right[i].width, 0.5f) << mirrored[i];
    }
    EXPECT_LT(rectOf("Controls/Weapons/Fire").x, screen.size.x / 3) << "FIRE on the left";
    EXPECT_FALSE(overlap(rectOf("Controls/MoveArea"), rectOf("Controls/TouchSight")));
    // The option is not part of the HUD object, so it is set back for later tests, which also
    // shows that the layout returns to its first positions.
    Quorvan::PlayerOptions::leftHanded(false);
    frames(1);
    EXPECT_NEAR(rectOf("Controls/Weapons/Fire").x, right[0].x, 0.5f) << "and back";
}

// GoogleTest accepts only letters, digits and underscores here, so "small phone 800x480" becomes
// "small_phone_800x480". The names must also stay distinct after the replacement.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
