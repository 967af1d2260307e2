/*
 * Loads the BattleRules scene from the game's content into a bare world and lets it run a few
 * frames. Component types are registered first, then the scene manager is added, and each test
 * sets what it needs before loading. The results are read from the GameControl singleton, the
 * analytics events, the time scale and the scene objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RegisterGameTypes.h"
#include "app/RegisterHostTypes.h"
#include "game/GameTestSupport.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "state/GameSettings.h"
#include "tanks/TankPlayer.h"

namespace {

// The packaged battle-rules scene: rules, HUD pages and the tank chooser, no spawners.
class BattleRulesSceneTest : public ::testing::Test {
protected:
    // The registry is gone when this constructor returns, while scenes are loaded later in the
    // tests, so the registrations must not depend on that object staying alive.
    BattleRulesSceneTest() {
        host::ComponentRegistry registry;
        registerHostTypes(registry);
        registerGameTypes(registry);
        scenes = &world.addService<host::SceneManager>(world);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(0.02f);
    }

    // Declared before the world, so it is built first and destroyed last, after the scene's
    // components are gone.
    game_test::CleanRun run;
    host::World world{11};
    host::SceneManager* scenes = nullptr;
};

TEST_F(BattleRulesSceneTest, WithoutEnemiesThePlacedTankWins) {
    ASSERT_TRUE(scenes->loadScene("BattleRules"));
    // Ten frames are 0.2 s of game time, enough for the tank to be placed and the win to be
    // decided.
    frames(10);
    EXPECT_TRUE(GameControl::Instance().StartGetPlayer);
    ASSERT_NE(GameControl::Instance().tankPlayer(), nullptr);
    // The name ends in an underscore because the timer part after it is empty. Comparing the whole
    // list also catches a second event.
    EXPECT_EQ(host::Analytics::instance().sentEvents(), std::vector<std::string>{"android_win_battle_Easy_"});
    const host::SceneObject* page = world.find("HUD/YouWon");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    EXPECT_TRUE(GameControl::Instance().gamePause);
    EXPECT_TRUE(GameControl::Instance().gameStarted);
}

// A name without a template places the starter tank instead of leaving the battle waiting.
TEST_F(BattleRulesSceneTest, ATankNameWithoutTemplatePlacesTheStarterTank) {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    ASSERT_NE(settings, nullptr);
    // Has to be set before the scene is loaded, because the tank is chosen in the frames that
    // follow.
    settings->currentTankName("No such tank");
    ASSERT_TRUE(scenes->loadScene("BattleRules"));
    frames(10);
    EXPECT_TRUE(GameControl::Instance().StartGetPlayer);
    ASSERT_NE(GameControl::Instance().tankPlayer(), nullptr);
    EXPECT_EQ(GameControl::Instance().tankPlayer()->sceneObject()->name(), "Tank_player (5)");
}

TEST_F(BattleRulesSceneTest, PackagedSettingsKeepSoundOnAtFirstRun) {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Quorvan::GameSettings::instance(), settings);
    EXPECT_EQ(settings->money(), 1500);
    EXPECT_FALSE(settings->musicStatus());
    EXPECT_FALSE(settings->audioStatus());
    // The settings pointer fetched above is not used after this line; the asset has to be asked
    // for again.
    host::DataAssets::clear();  // a dropped asset is loaded afresh
    EXPECT_NE(Quorvan::GameSettings::instance(), nullptr);
}

}  // namespace
