/*
 * Runs the battle rules against a small hand-made scene and checks how a battle ends: by win, loss
 * or time-out. Tests steer through the shared GameControl (enemy count, placed flag, difficulty,
 * timer text) and through the presence of the player's tank, then tick in steps of 0.1 s. An
 * ending is observed in three places: the analytics events sent, the HUD page shown, and the time
 * scale with the pause flag. Nothing is decided before the placed flag is raised, so tests of an
 * ending call placeTank first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "control/Player_controller.h"
#include "flow/MouseLock.h"
#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/platform/PointerState.h"
#include "hud/DeathBanner.h"
#include "hud/TankHUD.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {

using Quorvan::GameDifficulty;

constexpr float kFrame = 0.1f;  // s

// A battle scene reduced to what decides its end: the rules, a HUD with its menu and result
// pages, and the player's tank placed on demand.
class BattleRulesTest : public ::testing::Test {
protected:
    BattleRulesTest() {
        host::SceneObject& hudObject = world.createObject("HUD");
        hud = &hudObject.addComponent<TankHUD>();
        // The menu starts visible, so the start test can see the HUD hide it. The result pages
        // start hidden, so a visible one was opened by an ending.
        hud->GameMenu = &page("GameMenu", hudObject, true);
        hud->YouWonPage = &page("YouWon", hudObject, false);
        hud->GameOver = &page("GameOver", hudObject, false);
        hud->TimeEnd = &page("TimeEnd", hudObject, false);
        host::SceneObject& bannerObject = world.createObject("DeathBanner", &hudObject.transform());
        banner = &bannerObject.addComponent<DeathBanner>();
        banner->banner = &page("Stripe", bannerObject, false);
        rules = &world.createObject("GameManager").addComponent<GameManager>();
        // One living enemy by default, since zero would count as a win as soon as the tank is
        // placed.
        game.currentEnemyCount = 1;
    }

    static host::SceneObject& page(const char* name, host::SceneObject& parent, bool active) {
        host::SceneObject& o = parent.world().createObject(name, &parent.transform());
        o.setActive(active);
        return o;
    }

    // What the tank chooser does: the tank appears, then the flag is raised.
    host::SceneObject& placeTank() {
        host::SceneObject& tank = world.createObject("Tank_player (5)");
        tank.addComponent<Tank>();
        tank.addComponent<TankPlayer>();
        tank.addComponent<Player_controller>();
        // Raised last: from here on a missing tank counts as a loss, so the tank has to exist
        // already.
        game.StartGetPlayer = true;
        return tank;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }

    std::vector<std::string> events() const { return host::Analytics::instance().sentEvents(); }

    game_test::CleanRun run;
    host::World world{5};
    GameControl& game = GameControl::Instance();
    TankHUD* hud = nullptr;
    DeathBanner* banner = nullptr;
    GameManager* rules = nullptr;
};

TEST_F(BattleRulesTest, StartRunsTimeRegistersAndResetsTheScore) {
    // Each value is first set to the opposite of what the start must produce, as if left over from
    // a paused earlier battle.
    host::Time::setTimeScale(0);
    game.gamePause = true;
    TankGame::PlayerScore = 12;
    frames(1);
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
    EXPECT_EQ(host::Time::targetFrameRate(), 120);
    EXPECT_FALSE(game.gamePause);
    EXPECT_EQ(TankGame::PlayerScore, 0);
    EXPECT_EQ(TankGame::TankGameManager.get(), rules);
    EXPECT_EQ(rules->HUD.get(), hud);
    EXPECT_FALSE(hud->GameMenu->activeSelf());  // the HUD hides its menu at start
}

TEST_F(BattleRulesTest, NothingIsDecidedWhileThePlayerIsNotPlaced) {
    // The win condition already holds for the first five seconds, and the loss condition for most
    // of the next five. Only the flag that placeTank would raise is missing.
    game.currentEnemyCount = 0;
    host::SceneObject& tank = world.createObject("Tank");
    tank.addComponent<Tank>();
    tank.addComponent<TankPlayer>();
    tank.addComponent<Player_controller>();
    frames(50);
    world.destroy(tank);
    frames(50);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(hud->YouWonPage->activeSelf());
    EXPECT_FALSE(hud->GameOver->activeSelf());
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
}

TEST_F(BattleRulesTest, NoEnemiesIsAWinInTheFirstFrameAndOnlyOnce) {
    game.currentEnemyCount = 0;
    placeTank();
    frames(1);
    // No timer text has been set, so the name ends with a bare underscore. Easy is the difficulty
    // when a test chooses none.
    EXPECT_EQ(events(), std::vector<std::string>{"android_win_battle_Easy_"});
    EXPECT_TRUE(rules->targetHave);
    EXPECT_TRUE(hud->YouWonPage->activeSelf());
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.gamePause);
    // Frames still run at time scale zero, so this shows that the win is not reported again in any
    // of them.
    frames(20);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_FALSE(hud->GameOver->activeSelf());
}

TEST_F(BattleRulesTest, WinAfterTheLastEnemyCarriesDifficultyAndTimer) {
    game.DifficultyLevel = GameDifficulty::Easy;
    placeTank();
    frames(10);
    // A second with one enemy left decides nothing, so the event below comes from the count
    // reaching zero.
    EXPECT_TRUE(events().empty());
    game.currentGameTimerValue = "01:07";
    game.currentEnemyCount = 0;
    frames(1);
    EXPECT_EQ(events(), std::vector<std::string>{"android_win_battle_Easy_01:07"});
}

TEST_F(BattleRulesTest, LossComesThreeGameSecondsAfterTheTankIsGone) {
    game.DifficultyLevel = GameDifficulty::Hard;
    game.currentGameTimerValue = "02:30";
    host::SceneObject& tank = placeTank();
    frames(5);
    world.destroy(tank);
    frames(1);   // the tank is removed at the end of this frame
    frames(28);  // 2.8 s without the tank
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(hud->GameOver->activeSelf());
    // The wreck alone under its banner: no menu, and no pause opens one meanwhile.
    EXPECT_TRUE(banner->shown());
    EXPECT_FALSE(hud->GameMenu->activeSelf());
    // Pausing is refused during the countdown. If it froze time here, the loss would be held up
    // behind a menu.
    rules->Pause();
    EXPECT_FALSE(hud->GameMenu->activeSelf());
    EXPECT_FALSE(ZelkWeaponSystem::MouseLock::MouseLocked());
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
    // 2.8 s and another 0.3 s make 3.1 s without the tank, just past the three-second limit.
    frames(3);
    EXPECT_EQ(events(), std::vector<std::string>{"android_lose_battle_Hard_02:30"});
    EXPECT_TRUE(hud->GameOver->activeSelf());
    EXPECT_FALSE(banner->shown());  // one page at a time
    EXPECT_FALSE(hud->GameMenu->activeSelf());
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.gamePause);
    // Frozen time: nothing more, however long it lasts; a late call acts no more.
    host::Time::setTimeScale(1);
    // Time was set running by hand, so the frozen clock no longer hides a repeat. The rules
    // themselves must remember that the battle is over.
    frames(50);
    rules->GameOver();
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(BattleRulesTest, LossCountdownStopsWhileTimeIsFrozen) {
    host::SceneObject& tank = placeTank();
    frames(2);
    world.destroy(tank);
    frames(2);
    host::Time::setTimeScale(0);
    // Ten seconds' worth of frames, far beyond the limit, but each adds no game time.
    frames(100);
    EXPECT_TRUE(events().empty());
    host::Time::setTimeScale(1);
    // 3.1 s of running time is enough even if nothing had been counted before the freeze.
    frames(31);
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(BattleRulesTest, TimeOutFreezesTimeWithoutTimerPart) {
    game.DifficultyLevel = GameDifficulty::Medium;
    game.currentGameTimerValue = "00:00";
    placeTank();
    frames(3);
    // Called directly, as the rules do not watch the timer text: it stood at 00:00 during the
    // three frames before and nothing ended.
    rules->TimeEnd();
    EXPECT_EQ(events(), std::vector<std::string>{"android_time_end_battle_Medium"});
    EXPECT_TRUE(hud->TimeEnd->activeSelf());
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.gamePause);
}

TEST_F(BattleRulesTest, PauseFreezesGameTimeAndOpensTheMenu) {
    placeTank();
    frames(2);
    ZelkWeaponSystem::MouseLock::MouseLocked(true);
    // Sent by name to an object found by name, so renaming the object or the method breaks this
    // call without a compile error. The result of 1 shows that it was received.
    EXPECT_EQ(world.find("GameManager")->sendMessage("Pause"), 1);
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.gamePause);
    EXPECT_TRUE(hud->GameMenu->activeSelf());
    EXPECT_FALSE(ZelkWeaponSystem::MouseLock::MouseLocked());
    EXPECT_TRUE(host::PointerState::instance().visible());
    EXPECT_EQ(host::PointerState::instance().lockMode(), host::PointerState::LockMode::Unlocked);
}

TEST_F(BattleRulesTest, EndsWithoutAHudStillFreezeTime) {
    world.destroy(*world.find("HUD"));
    game.currentEnemyCount = 0;
    placeTank();
    frames(1);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
}

TEST_F(BattleRulesTest, EarningsAreDroppedWhenTheRulesAreDestroyed) {
    // The rules must start first, because their start sets the score to zero and would wipe the
    // values below.
    frames(1);
    TankGame::EarnedMoney = 250;
    TankGame::PlayerScore = 30;
    world.destroy(*rules->sceneObject());
    // Destruction takes effect during a tick, and the earnings are cleared with it.
    frames(1);
    EXPECT_EQ(TankGame::EarnedMoney, 0);
    EXPECT_EQ(TankGame::PlayerScore, 30);  // reset at the next battle's start
    EXPECT_FALSE(TankGame::TankGameManager);
}

}  // namespace
