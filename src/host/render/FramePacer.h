#pragma once

#include <cstdint>

namespace host {

// Holds the window loop to a target frame rate when vsync does not (or runs faster): call
// wait() once per frame, after presenting. It sleeps off the rest of the frame's time slot and
// returns the real seconds since the previous call, the loop's frame time.
class FramePacer final {
public:
    FramePacer();
    // targetFrameRate <= 0: no waiting. Returns s since the previous call (at most 0.25 s, so a
    // stall does not become one huge step).
    float wait(int targetFrameRate);

private:
    std::uint64_t last_;
    std::uint64_t frequency_;
};

}  // namespace host
