/*
 * Counts a battle down one second per tick, with whole minutes in minut and the rest in
 * timerValue.
 */
#include "state/BattleClock.h"

#include <fmt/format.h>
#include <cmath>

#include "host/core/Math.h"

BattleClock::Tick BattleClock::tick(int added) {
    Tick result;
    timerValue += static_cast<float>(added);
    if (timerValue >= 0) timerValue -= 1;
    const float v = timerValue;
    if (v > 0 && v <= 60) {
        result.shown = fmt::format("{:02}:{:02}", minut, host::math::roundToInt(timerValue));
        if (minut != 0) return result;
    } else if (v > 60) {
        minut = static_cast<int>(std::trunc(v)) / 60;
        timerValue = std::fmod(v, 60.0f);
        if (minut != 0) return result;
    } else if (minut != 0) {
        // From minut 1 and timerValue 1, this tick leaves 0 and 60, and the next one shows
        // "00:59".
        timerValue = 60;
        minut -= 1;
        if (minut != 0) return result;
    }
    if (timerValue < 1) result.timeOut = true;
    return result;
}
