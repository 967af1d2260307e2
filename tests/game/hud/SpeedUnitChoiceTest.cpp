/*
 * Loads the real Range scene and checks that the speedometer's unit buttons and the settings
 * popup's marks agree. Each SpeedMeter call goes through the dashboard widget, which must update
 * the stored setting and both pairs of marks.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "hud/ScreenUIAdriputes.h"
#include "state/GameSettings.h"

namespace {

// The real battle HUD: the speedometer's unit buttons and the settings popup's both mark the
// chosen unit, whichever of them chose it.
TEST(SpeedUnitChoice, TheDashboardAndTheSettingsPopupMarkTheSameUnit) {
    game_test::CleanRun clean;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-hud-tests"}};
    ASSERT_TRUE(game.scenes().loadScene("Range")) << game.scenes().lastError().describe();
    game.run(2);
    auto* widgets = game.world().findAll<ScreenUIAdriputes>().front();
    ASSERT_NE(widgets, nullptr);
    // Both sets of references are checked first, since marked() dereferences them.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(widgets->UnitButtons[i]);
        ASSERT_TRUE(widgets->SettingUnitMarks[i]) << "the settings popup's unit button " << i << " has no mark";
    }
    auto marked = [&](int unit) {
        return std::pair{widgets->UnitButtons[unit]->getComponent<host::Image>()->enabled(),
                         widgets->SettingUnitMarks[unit]->enabled()};
    };
    // The packaged default is mph.
    EXPECT_EQ(marked(1), std::pair(true, true));
    EXPECT_EQ(marked(0), std::pair(false, false));
    // Starting from mph, the sequence changes the unit on every step, so a mark that missed one
    // update would show. Index 0 is km/h and index 1 mph.
    for (const bool kmh : {true, false, true}) {
        widgets->SpeedMeter(kmh);
        EXPECT_EQ(Quorvan::GameSettings::instance()->speedUnit(), kmh);
        EXPECT_EQ(marked(0), std::pair(kmh, kmh));
        EXPECT_EQ(marked(1), std::pair(!kmh, !kmh));
    }
}

}  // namespace
