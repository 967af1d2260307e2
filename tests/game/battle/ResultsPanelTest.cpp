/*
 * Shows result pages over a fake battle scene and checks what they pay out, sell and load. A panel
 * reads the battle's raw earnings, score and timer text when it is shown, credits the player's
 * balance and fills its labels. The amount already credited is shared between panels, so one
 * battle is not paid twice when a second page follows. The remaining tests press the buttons and
 * check the balance, the added time, the events and the pending scene load.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleEarnings.h"
#include "battle/GameAndPage.h"
#include "battle/RealtimeGameManager.h"
#include "flow/LoadingPage.h"
#include "flow/SceneLoader.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/platform/NetworkReachability.h"
#include "host/ui/Text.h"
#include "state/GameSettings.h"

namespace {

using Quorvan::GameDifficulty;
using Quorvan::GameSettings;

constexpr float kFrame = 0.1f;  // s

// One battle's HUD root with result pages that carry results panels, and a loading page.
class ResultsPanelTest : public ::testing::Test {
protected:
    ResultsPanelTest() {
        world.addService<host::SceneManager>(world);
        // The swap is only scheduled here and happens in the tick below, so the HUD is made after
        // it. The restart test expects this scene name back.
        world.scheduleSceneSwap("BattleRules", [](host::World&) {});
        world.tick(kFrame);
        hud = &world.createObject("HUD");
        host::SceneObject& loading = child("Loading", *hud, false);
        loadingPage = &loading.addComponent<Quorvan::UI::LoadingPage>();
        // A known balance that the expected amounts below start from.
        settings().money(1000);
        // Both are static and outlast a test: a load still pending or an amount already credited
        // would change the next test's result.
        Quorvan::SceneLoader::async = {};
        BattleEarnings::reset();
    }
    ~ResultsPanelTest() override { host::NetworkReachability::setOverride(std::nullopt); }

    static GameSettings& settings() { return *GameSettings::instance(); }

    host::SceneObject& child(const char* name, host::SceneObject& parent, bool active) {
        host::SceneObject& o = world.createObject(name, &parent.transform());
        o.setActive(active);
        return o;
    }

    // A result page, hidden until shown, whose panel has every label.
    GameAndPage& page(const char* name, int price = 300, int seconds = 60) {
        // The page is inactive while its fields are filled, so the panel does not run before its
        // labels are set.
        host::SceneObject& o = child(name, *hud, false);
        auto& panel = o.addComponent<GameAndPage>();
        panel.ScroeText = &child("Score", o, true).addComponent<host::Text>();
        panel.Timetext = &child("Time", o, true).addComponent<host::Text>();
        panel.MoneyText = &child("Money", o, true).addComponent<host::Text>();
        panel.timePriceText = &child("Price", o, true).addComponent<host::Text>();
        panel.LoadingSlider = loadingPage;
        panel.timePrice = price;
        panel.getTimeSize = seconds;
        return panel;
    }

    void show(GameAndPage& panel) {
        // Activating alone is not enough: the panel does its work in the tick that follows.
        panel.sceneObject()->setActive(true);
        world.tick(kFrame);
    }

    std::vector<std::string> events() const { return host::Analytics::instance().sentEvents(); }

    game_test::CleanRun run;
    host::World world{3};
    GameControl& game = GameControl::Instance();
    host::SceneObject* hud = nullptr;
    Quorvan::UI::LoadingPage* loadingPage = nullptr;
};

TEST(BattleEarningsTest, FormulaTable) {
    struct Case {
        int difficulty, raw, score, expected;
    };
    // The rows fit ((difficulty + 1) * raw + 10 * score) / 6 with the fraction dropped: (3 * 250 +
    // 300) / 6 = 175, and (4 * 1000 + 120) / 6 = 686.67 gives 686. A score of zero or less pays
    // nothing, whatever the raw earnings.
    for (const Case& c :
         {Case{2, 250, 30, 175}, Case{1, 0, 5, 8}, Case{3, 1000, 12, 686}, Case{3, 5000, 0, 0}, Case{1, 400, -2, 0}}) {
        EXPECT_EQ(BattleEarnings::total(c.difficulty, c.raw, c.score), c.expected)
            << c.difficulty << " " << c.raw << " " << c.score;
    }
}

TEST_F(ResultsPanelTest, WinCreditsTheFormulaOnceAndShowsTheFigures) {
    game.DifficultyLevel = GameDifficulty::Medium;
    game.currentGameTimerValue = "01:12";
    TankGame::EarnedMoney = 250;
    TankGame::PlayerScore = 30;
    GameAndPage& win = page("Win");
    show(win);
    EXPECT_EQ(win.timePriceText->text(), "300$");
    EXPECT_EQ(win.MoneyText->text(), "175$");
    EXPECT_EQ(win.ScroeText->text(), "30");
    EXPECT_EQ(win.Timetext->text(), "01:12");
    EXPECT_EQ(settings().money(), 1175);
    // Hiding and showing the page again runs the panel a second time, but the 175 is not added
    // again.
    win.sceneObject()->setActive(false);
    show(win);
    EXPECT_EQ(settings().money(), 1175);
}

TEST_F(ResultsPanelTest, ScoreZeroShowsNothingEarned) {
    // Raw earnings without any score are worth nothing, so the balance stays as it was.
    TankGame::EarnedMoney = 900;
    GameAndPage& loss = page("Loss");
    show(loss);
    EXPECT_EQ(loss.MoneyText->text(), "0$");
    EXPECT_EQ(settings().money(), 1000);
}

TEST_F(ResultsPanelTest, TimeOutThenWinCreditsTheBattleOnce) {
    game.DifficultyLevel = GameDifficulty::Medium;
    TankGame::EarnedMoney = 250;
    TankGame::PlayerScore = 30;
    GameAndPage& timeOut = page("TimeEnd");
    GameAndPage& win = page("Win");
    show(timeOut);
    EXPECT_EQ(settings().money(), 1175);
    timeOut.BuyWithMoney();
    EXPECT_EQ(settings().money(), 875);
    TankGame::EarnedMoney = 500;  // one more kill in the bought minute
    TankGame::PlayerScore = 42;
    show(win);
    // (1500 + 420) / 6 = 320 for the whole battle. The label shows all of it, but 175 was already
    // paid at the time-out, so only 145 is added: 1000 + 175 - 300 + 145 = 1020.
    const int total = (3 * 500 + 420) / 6;
    EXPECT_EQ(win.MoneyText->text(), std::to_string(total) + "$");
    EXPECT_EQ(settings().money(), 1000 + total - 300);
}

TEST_F(ResultsPanelTest, BuyingTimeWithExactlyThePriceLeavesNothing) {
    game.DifficultyLevel = GameDifficulty::Hard;
    // Equal to the price, the smallest balance that still buys. Showing the page adds nothing to
    // it, as no score was made.
    settings().money(300);
    GameAndPage& timeOut = page("TimeEnd", 300, 60);
    show(timeOut);
    // The state a finished battle leaves behind; buying time has to undo both so that play goes
    // on.
    host::Time::setTimeScale(0);
    game.gamePause = true;
    timeOut.BuyWithMoney();
    EXPECT_EQ(settings().money(), 0);
    EXPECT_EQ(game.addBattleTimer, 60);
    EXPECT_FALSE(timeOut.sceneObject()->activeSelf());
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.gamePause);
    EXPECT_EQ(events(), std::vector<std::string>{"android_buy_time_with_money_Hard"});
    // Too little money: nothing changes.
    game.addBattleTimer = 0;
    // The balance is now 0 against a price of 300. The page stays open, so the player can still
    // choose something else.
    show(timeOut);
    timeOut.BuyWithMoney();
    EXPECT_EQ(settings().money(), 0);
    EXPECT_EQ(game.addBattleTimer, 0);
    EXPECT_TRUE(timeOut.sceneObject()->activeSelf());
}

TEST_F(ResultsPanelTest, AdvertButtonOnlyRecordsInterest) {
    GameAndPage& timeOut = page("TimeEnd");
    show(timeOut);
    host::NetworkReachability::setOverride(host::NetworkReachability::Status::NotReachable);
    timeOut.GetWithAds();
    // Without a network the press is ignored and not even recorded.
    EXPECT_TRUE(events().empty());
    host::NetworkReachability::setOverride(host::NetworkReachability::Status::ViaLocalArea);
    timeOut.GetWithAds();
    EXPECT_EQ(events(), std::vector<std::string>{"android_buy_time_with_ad_Easy"});
    // A recorded press gives no time, costs no money and leaves the page open.
    EXPECT_EQ(game.addBattleTimer, 0);
    EXPECT_TRUE(timeOut.sceneObject()->activeSelf());
    EXPECT_EQ(settings().money(), 1000);
}

TEST_F(ResultsPanelTest, RestartAndBackToMenuActOnceBehindTheLoadingPage) {
    game.currentGameTimerValue = "00:00";
    GameAndPage& loss = page("Loss");
    show(loss);
    loss.Restart();
    // A copy of the handle, kept to compare with the shared one after the second press. The same
    // state means that no new load replaced the first.
    const host::AsyncLoad first = Quorvan::SceneLoader::async;
    loss.Restart();
    EXPECT_EQ(first.sceneName(), "BattleRules");
    EXPECT_EQ(Quorvan::SceneLoader::async.state(), first.state());
    EXPECT_EQ(events(), std::vector<std::string>{"android_restart_battle_Easy_00:00"});
    EXPECT_TRUE(loadingPage->sceneObject()->activeSelf());

    // Acting once applies per panel: this one still starts its own load, although the other
    // panel's restart was requested before.
    GameAndPage& win = page("Win");
    show(win);
    win.BackToMainMenu();
    const host::AsyncLoad menu = Quorvan::SceneLoader::async;
    win.BackToMainMenu();
    EXPECT_EQ(menu.sceneName(), "Menu");
    EXPECT_EQ(Quorvan::SceneLoader::async.state(), menu.state());
    // Still only the restart event, as going back to the menu records nothing.
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(ResultsPanelTest, BattleBackToMenuActsOnceAndEndsTheBattle) {
    auto& battle = world.createObject("Battle").addComponent<RealtimeGameManager>();
    // Set before the tick that starts the battle and raises gameStarted. Leaving for the menu must
    // lower that flag again.
    battle.LoadScenePanel = loadingPage;
    world.tick(kFrame);
    EXPECT_TRUE(game.gameStarted);
    battle.BackToMainmenu();
    const host::AsyncLoad menu = Quorvan::SceneLoader::async;
    battle.BackToMainmenu();
    EXPECT_EQ(menu.sceneName(), "Menu");
    EXPECT_EQ(Quorvan::SceneLoader::async.state(), menu.state());
    EXPECT_FALSE(game.gameStarted);
    EXPECT_TRUE(loadingPage->sceneObject()->activeSelf());
}

}  // namespace
