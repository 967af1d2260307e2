#pragma once

#include "host/content/DataAssets.h"
#include "host/platform/Analytics.h"
#include "host/platform/Preferences.h"
#include "state/GameControl.h"
#include "state/SceneWarnings.h"
#include "state/TankGame.h"

namespace game_test {

// Every test starts a clean run: empty preferences and outbox, no loaded data assets, fresh
// battle state.
struct CleanRun {
    CleanRun() { reset(); }
    ~CleanRun() { reset(); }
    CleanRun(const CleanRun&) = delete;
    CleanRun& operator=(const CleanRun&) = delete;

    static void reset() {
        host::Preferences::reset();
        host::Analytics::reset();
        host::DataAssets::clear();
        GameControl::resetInstance();
        SceneWarnings::reset();
        TankGame::PlayerScore = 0;
        TankGame::EarnedMoney = 0;
        TankGame::TankGameManager.clear();
    }
};

}  // namespace game_test
