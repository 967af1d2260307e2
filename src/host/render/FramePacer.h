#pragma once

#include <cstdint>

namespace host {

// Holds the window loop to a target frame rate when vsync does not (or runs faster): call
// wait() once per frame, after presenting. It sleeps off the rest of the frame's time slot and
// returns the real seconds since the previous call, the loop's frame time. A run-wide frame cap
// (60 by default, 30 to save battery) bounds every target, the platform default (-1) included.
class FramePacer final {
public:
    static constexpr int kDefaultCap = 60;  // frames per second
    static constexpr int kBatterySaverCap = 30;

    FramePacer();
    // targetFrameRate 0: no waiting (repeatable runs); below 0: the cap; else at most the cap.
    // Returns s since the previous call (at most 0.25 s, so a stall does not become one huge step).
    float wait(int targetFrameRate);

    // The frame rate the loop aims at for a game's target (the rule wait() follows); 0: none.
    static int effectiveRate(int targetFrameRate);
    static void setFrameCap(int fps);  // at least 1
    static int frameCap();

private:
    std::uint64_t last_;
    std::uint64_t frequency_;
};

}  // namespace host
