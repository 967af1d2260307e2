#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "state/BattleClock.h"

class Player_controller;
class ScreenUIAdriputes;
class TankHUD;
namespace ZelkWeaponSystem {
class WeaponController;
}

// Decides how a battle ends: a win when no enemy is left while the player's tank exists, a loss
// 3 s of game time after the player's tank is gone, a time-out when the battle clock runs out.
// Runs the battle clock (its start comes from the HUD's battle timer, which shows it).
// Each end sends its analytics event, opens its result page and freezes game time.
class GameManager final : public host::Behaviour {
public:
    host::Ref<Player_controller> playerController;  // on the player's tank, once it exists
    host::Ref<TankHUD> HUD;
    host::Ref<ZelkWeaponSystem::WeaponController> showPlayerCrossair;  // not used
    bool targetHave = false;                                           // a player controller has been seen

    static constexpr float kLossDelay = 3.0f;  // s of game time from the tank's loss to the loss page

    void GameOver();
    void TimeEnd();
    void Pause();
    void NewGame();
    void AddPlayerScore() {}
    void YouWon();
    void PagesActivate(host::SceneObject* page, bool activeStatus);
    // One second of the battle clock (timed call); a time-out ends the battle.
    void ClockTick();
    const BattleClock& clock() const { return clock_; }

    // Before the first frame: runs game time, registers, waits for the player's tank.
    void OnStart() override;
    // Every frame, also while game time is frozen: the end checks.
    void OnUpdate() override;
    // When destroyed with its scene: the battle's earnings are dropped.
    void OnDestroy() override;

    static void reflect(host::Reflector<GameManager>& r);

    const host::MethodTable& methods() const override;

private:
    host::Routine waitPlayer();
    host::Routine lossCountdown();

    BattleClock clock_;
    host::Ref<ScreenUIAdriputes> timer_;  // shows the clock
    bool won_ = false;                    // the win step has acted
    bool lossStarted_ = false;            // the loss countdown runs or ran
    bool lost_ = false;                   // the loss step has acted
    bool deathHeld_ = false;              // the wreck is held on screen before the loss page
};

// Notes
// - Once a player controller was seen, the in-battle menu is shown in every frame without the
//   driven tank, also when the controller went with the tank's object.
// - The checks are level-triggered, but each end acts once per battle: one win, and one loss
//   countdown whose GameOver acts once, so the event and the page are not repeated in the frozen
//   frames that follow. TimeEnd acts every time the timer runs out (time can be bought again).
