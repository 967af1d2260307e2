#pragma once

#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

class GameManager;

// The statics of the running battle.
class TankGame final {
public:
    static inline int PlayerScore = 0;                          // reset when a battle's rules start
    static inline int EarnedMoney = 0;                          // before the difficulty bonus; reset when the rules end
    static inline host::PerWorld<GameManager> TankGameManager;  // the running battle's rules

    TankGame() = delete;
};
