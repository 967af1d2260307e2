/*
 * Opens the menu's store notice over preferences files that are damaged, sound or hold unreadable
 * money, and checks whether the band shows and what it says. Each test prepares the file, opens it
 * as the process-wide Preferences and only then loads the menu.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/menu/MenuTestWorld.h"
#include "host/core/SceneObject.h"
#include "host/platform/LogCapture.h"
#include "host/platform/Preferences.h"
#include "host/platform/PreferencesStore.h"
#include "host/platform/ScratchDir.h"
#include "host/ui/Text.h"
#include "menu/StoreNoticeLabel.h"

namespace {

namespace fs = std::filesystem;

// The notice template on its own canvas, opened over a preferences file in a given state.
class StoreNoticeTest : public game_test::MenuTestWorld {
protected:
    // Runs before the members are destroyed, so the shared preferences are reset while the scratch
    // directory still exists.
    ~StoreNoticeTest() override { host::Preferences::reset(); }

    void openMenu() {
        ASSERT_TRUE(game.scenes().loadSceneFile(TB_SOURCE_DIR "/tests/game/menu/fixtures/StoreNoticeMenu.json"))
            << game.scenes().lastError().describe();
        game.run(3);
    }

    bool bandShown() { return only<StoreNoticeLabel>().band->activeInHierarchy(); }
    std::string line() { return only<StoreNoticeLabel>().label->text(); }

    // Must stay above file, which is built from it.
    host::test::ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
};

TEST_F(StoreNoticeTest, ADamagedFileIsToldOnceInOneLine) {
    {
        // The inner block ends the store's life before the file is overwritten below.
        host::PreferencesStore store(file);
        host::PreferencesStore::Transaction purchase(store);  // writes the backup
        purchase.setInt("player_money", 4321);
        purchase.commit();
    }
    host::test::writeFile(file, "not a database");
    host::LogCapture log;
    host::Preferences::open(file);
    openMenu();
    ASSERT_TRUE(bandShown());
    EXPECT_EQ(line(), "Saved data was damaged: restored from the last backup.");
    EXPECT_EQ(line().find('\n'), std::string::npos);
    only<StoreNoticeLabel>().Dismiss();
    EXPECT_FALSE(bandShown());
    openMenu();  // the next visit of the menu
    EXPECT_FALSE(bandShown());
}

TEST_F(StoreNoticeTest, ASoundFileShowsNothingAndUnreadableMoneyIsToldEveryVisit) {
    host::Preferences::open(file);
    openMenu();
    EXPECT_FALSE(bandShown());
    // Text where a number belongs; the file is opened again so that the value is met on opening.
    host::Preferences::instance().setString("player_money", "lots");
    host::Preferences::open(file);
    // Unlike the restored-backup notice, this one has to come back on the second visit.
    for (int visit = 0; visit < 2; ++visit) {
        openMenu();
        ASSERT_TRUE(bandShown());
        EXPECT_NE(line().find("money could not be read"), std::string::npos) << line();
    }
}

}  // namespace
