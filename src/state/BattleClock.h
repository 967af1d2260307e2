#pragma once

#include <optional>
#include <string>

// The battle's countdown, ticked once per second of game time by the battle rules: the remaining
// time as whole minutes and the seconds part, as the battle timer of the HUD shows them.
class BattleClock final {
public:
    struct Tick {
        std::optional<std::string> shown;  // the remaining time to show at this tick, if any
        bool timeOut = false;              // the time has run out at this tick ("00:00" shows)
    };

    float timerValue = 0;  // s: the seconds part of the remaining time
    int minut = 0;         // whole minutes of the remaining time

    // One second passes; `added` seconds (bought time) join first.
    Tick tick(int added);
};

// Notes
// - The clock keeps its designed roll-over: a remaining time above 60 s is split into minutes on
//   the first tick (nothing shown), the tick that rolls a minute over shows nothing, and the
//   time runs out on the tick after 00:01.
