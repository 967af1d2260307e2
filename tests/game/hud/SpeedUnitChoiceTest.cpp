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

// The real battle HUD: the unit is chosen in the settings popup (the dashboard keeps no buttons
// for it), whose buttons mark the stored choice.
TEST(SpeedUnitChoice, TheSettingsPopupMarksTheChosenUnit) {
    game_test::CleanRun clean;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-hud-tests"}};
    ASSERT_TRUE(game.scenes().loadScene("Range")) << game.scenes().lastError().describe();
    game.run(2);
    auto* widgets = game.world().findAll<ScreenUIAdriputes>().front();
    ASSERT_NE(widgets, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(widgets->UnitButtons[i]) << "a unit button left on the dashboard";
        ASSERT_TRUE(widgets->SettingUnitMarks[i]) << "the settings popup's unit button " << i << " has no mark";
    }
    auto marked = [&](int unit) { return widgets->SettingUnitMarks[unit]->enabled(); };
    // The packaged default is mph.
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    for (const bool kmh : {true, false, true}) {
        widgets->SpeedMeter(kmh);
        EXPECT_EQ(Quorvan::GameSettings::instance()->speedUnit(), kmh);
        EXPECT_EQ(marked(0), kmh);
        EXPECT_EQ(marked(1), !kmh);
    }
}

}  // namespace
