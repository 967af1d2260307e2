/*
 * Ties the game clock to the battle state's pause flag, so that code reading the flag and code
 * running on scaled time stop together.
 */
#include "battle/GamePauseSetting.h"

#include "host/core/World.h"
#include "state/GameControl.h"

GamePauseSetting& GamePauseSetting::instance() {
    if (!instance_) instance_ = &host::World::current().createBare<GamePauseSetting>();
    return *instance_;
}

void GamePauseSetting::TimeScale(float scale) {
    // The negated test makes NaN count as paused too: 0.5 clears the flag, while 0 and -1 set it.
    GameControl::Instance().gamePause = !(scale > 0);
    host::Time::setTimeScale(scale);
}

void GamePauseSetting::OnCreate() { instance_ = this; }

void GamePauseSetting::reflect(host::Reflector<GamePauseSetting>& r) {
    r.field("gamePausePanel", &GamePauseSetting::gamePausePanel);
}
