/*
 * Runs one battle from its start to its result page. OnStart resets the shared battle state and
 * takes the clock's start values from the HUD timer; ClockTick then advances the clock while
 * OnUpdate watches the player's tank and the enemy count. A win, a loss or a time-out leads to
 * PagesActivate, which freezes game time, so a wait in game time has to finish before it. Flags
 * latch the win and the loss, because OnUpdate goes on running in the frozen frames.
 */
#include "battle/GameManager.h"

#include <string>

#include "control/Player_controller.h"
#include "flow/GamePauseSetting.h"
#include "flow/MouseLock.h"
#include "host/core/World.h"
#include "hud/ScreenUIAdriputes.h"
#include "hud/TankHUD.h"
#include "state/GameControl.h"
#include "state/SceneWarnings.h"
#include "state/StatisticsUtil.h"
#include "state/TankGame.h"
#include "tanks/TankPlayer.h"

namespace {

constexpr int kBattleFrameRate = 120;  // frames per second

std::string difficultyName() { return Quorvan::toString(GameControl::Instance().DifficultyLevel); }

std::string withTimer(std::string stem) {
    return stem + difficultyName() + "_" + GameControl::Instance().currentGameTimerValue;
}

}  // namespace

void GameManager::OnStart() {
    GameControl::Instance().gamePause = false;
    host::Time::setTimeScale(1);
    host::Time::setTargetFrameRate(kBattleFrameRate);
    TankGame::TankGameManager = this;
    startRoutine(waitPlayer());
    HUD = sceneObject()->world().findFirst<TankHUD>();
    if (!HUD) SceneWarnings::missing(*this, "TankHUD in the scene (no result pages)");
    TankGame::PlayerScore = 0;
    timer_ = sceneObject()->world().findFirst<ScreenUIAdriputes>();
    // Without an active timer no ticks are scheduled here, so the clock brings no time-out.
    if (timer_ && timer_->setActiveTimer) {
        clock_.timerValue = timer_->timerValue;
        clock_.minut = timer_->minut;
        timer_->mg = this;
        invokeRepeating("ClockTick", 0, ScreenUIAdriputes::kTickPeriod);
    }
}

void GameManager::ClockTick() {
    GameControl& game = GameControl::Instance();
    const BattleClock::Tick tick = clock_.tick(game.addBattleTimer);
    // Cleared as soon as the tick has taken it, otherwise the same purchase would be passed to the
    // clock again on the next tick.
    game.addBattleTimer = 0;
    if (timer_) timer_->BattleTimer(clock_, tick);
    if (tick.timeOut) TimeEnd();
}

// Checks once a frame until the tank exists, then keeps its controller for the checks in OnUpdate.
host::Routine GameManager::waitPlayer() {
    while (!GameControl::Instance().tankPlayer()) co_await host::NextFrame{};
    playerController = GameControl::Instance().tankPlayer()->getComponent<Player_controller>();
}

void GameManager::OnUpdate() {
    GameControl& game = GameControl::Instance();
    // Until this flag is set the enemy count is not looked at, so a count of 0 before then is not
    // taken for a win.
    if (!game.StartGetPlayer) return;
    // Stays true once set, which tells a tank that is gone from one that has not appeared yet.
    if (playerController) targetHave = true;
    // The controller lives on the tank's object, so it usually goes with the tank.
    const bool tankGone = !playerController || !playerController->TargetTank;
    if (targetHave && tankGone && !lost_ && !deathHeld_) {
        // The wreck is held alone on screen until the loss page: no menu, no pause meanwhile.
        deathHeld_ = true;
        GamePauseSetting::instance().Continue();
        // Set after Continue, so the flag ends up true whatever that call does to it.
        game.gamePause = true;
        if (HUD) HUD->ShowDeath(true);
    }
    // Tests the tank itself, whereas the hold above tests its controller, so the wreck can be held
    // before the countdown starts.
    if (targetHave && !game.tankPlayer() && !lossStarted_) {
        lossStarted_ = true;
        startRoutine(lossCountdown());
    }
    if (game.currentEnemyCount <= 0 && game.tankPlayer()) YouWon();
}

host::Routine GameManager::lossCountdown() {
    co_await host::WaitSeconds{kLossDelay};
    GameOver();
}

void GameManager::YouWon() {
    if (won_) return;
    won_ = true;
    StatisticsUtil::trackEvent(withTimer("win_battle_"));
    // Without a HUD the page is null, and PagesActivate skips it but still freezes the battle.
    PagesActivate(HUD ? HUD->YouWonPage.get() : nullptr, true);
}

void GameManager::GameOver() {
    if (lost_) return;
    lost_ = true;
    if (HUD) HUD->ShowDeath(false);
    StatisticsUtil::trackEvent(withTimer("lose_battle_"));
    PagesActivate(HUD ? HUD->GameOver.get() : nullptr, true);
}

void GameManager::TimeEnd() {
    StatisticsUtil::trackEvent("time_end_battle_" + difficultyName());
    PagesActivate(HUD ? HUD->TimeEnd.get() : nullptr, true);
    GamePauseSetting::instance().TimeScale(0);
}

void GameManager::PagesActivate(host::SceneObject* page, bool activeStatus) {
    if (page) page->setActive(activeStatus);
    host::Time::setTimeScale(0);
    GameControl::Instance().gamePause = true;
}

void GameManager::Pause() {
    // The wreck's hold before the loss page is not interrupted by the menu.
    if (deathHeld_ || lossStarted_) return;
    GamePauseSetting::instance().Pause();
}

void GameManager::NewGame() { TankGame::PlayerScore = 0; }

void GameManager::OnDestroy() { TankGame::EarnedMoney = 0; }

const host::MethodTable& GameManager::methods() const {
    // ClockTick is scheduled by name in OnStart, so the entry here and the string there have to
    // match.
    static const host::MethodTable table =
        host::MethodTable::of<GameManager>({{"GameOver", &GameManager::GameOver},
                                            {"TimeEnd", &GameManager::TimeEnd},
                                            {"Pause", &GameManager::Pause},
                                            {"NewGame", &GameManager::NewGame},
                                            {"AddPlayerScore", &GameManager::AddPlayerScore},
                                            {"ClockTick", &GameManager::ClockTick}},
                                           Behaviour::methods());
    return table;
}

void GameManager::reflect(host::Reflector<GameManager>& r) {
    r.field("playerController", &GameManager::playerController)
        .field("HUD", &GameManager::HUD)
        .field("targetHave", &GameManager::targetHave);
}
