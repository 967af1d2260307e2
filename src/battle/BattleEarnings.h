#pragma once

#include "host/core/PerWorld.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

// The money a battle earns and what of it has reached the player's savings. Each result panel
// of a battle credits only what the battle has not credited yet, so a time-out page and the win
// page after a bought minute do not pay the same earnings twice.
class BattleEarnings final {
public:
    // ((d + 1) * raw + score * 10) / 6 with whole-number division; 0 for a score of 0 or less.
    static int total(int difficulty, int rawEarnings, int score);

    // Credits what the battle identified by `battle` (the root of its HUD) has not credited yet
    // of `battleTotal` and returns that amount. A new battle starts from nothing credited.
    static int creditOnce(host::SceneObject* battle, int battleTotal);

    // Forgets the credited battle (tests and clean runs).
    static void reset();

    BattleEarnings() = delete;

private:
    static inline host::PerWorld<host::SceneObject> battle_;
    static inline int credited_ = 0;  // money
};
