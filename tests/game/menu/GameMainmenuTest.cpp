/*
 * Presses PLAY in the loaded main menu and follows the loading page until the battle scene has
 * started. The sound volume is stored first, so that its fade behind the page and its return can
 * be measured against 0.6.
 */
#include <string>
#include <vector>

#include "flow/GameMainmenu.h"
#include "flow/LoadingPage.h"
#include "flow/SceneLoader.h"
#include "game/menu/MenuTestWorld.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Clock.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"

namespace {

using Quorvan::GameSettings;

class GameMainmenuTest : public game_test::MenuTestWorld {};

TEST_F(GameMainmenuTest, PlayTwiceLoadsTheBattleOnceBehindTheLoadingPageThatHandsTheSoundBack) {
    GameSettings::instance()->audioVolume(0.6f);
    loadMenu();
    EXPECT_FALSE(GameControl::Instance().gameStarted);
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
    GameMainmenu& menu = GameMainmenu::Instance();
    ASSERT_NE(menu.sceneObject(), nullptr);
    menu.Play();
    // The second press must change nothing: the event count below stays at two.
    menu.Play();
    EXPECT_EQ(host::Analytics::instance().sentEvents().back(), "android_start_battle_Easy");
    EXPECT_EQ(host::Analytics::instance().sentEvents().size(), 2u);  // the starter's purchase and one start
    EXPECT_EQ(Quorvan::SceneLoader::async.sceneName(), "Winter");
    EXPECT_TRUE(menu.LoadScenePanel->sceneObject()->activeSelf());

    game.run(1);
    EXPECT_LT(host::AudioSystem::globalVolume(), 0.6f);  // fading while the page shows
    // The load runs over several frames, so the loop waits for the scene to change, for at most
    // 600 frames; a load that never ends fails at the next check.
    for (int i = 0; i < 600 && game.scenes().activeSceneName() != "Winter"; ++i) game.run(1);
    EXPECT_EQ(game.scenes().activeSceneName(), "Winter") << game.scenes().lastError().describe();
    EXPECT_FLOAT_EQ(host::AudioSystem::globalVolume(), 0.6f);  // the old page went with the menu
    game.run(2);
    EXPECT_TRUE(GameControl::Instance().gameStarted);
}

}  // namespace
