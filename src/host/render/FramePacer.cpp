/*
 * Holds a loop to a frame rate by waiting until one slot after the previous frame's timestamp,
 * then reports the time that passed.
 */
#include "host/render/FramePacer.h"

#include <algorithm>

#include <SDL.h>

namespace host {

namespace {

int& cap() {
    static int fps = FramePacer::kDefaultCap;
    return fps;
}

}  // namespace

int FramePacer::effectiveRate(int targetFrameRate) {
    if (targetFrameRate == 0) return 0;
    return targetFrameRate < 0 ? cap() : std::min(targetFrameRate, cap());
}

// A cap of 0 would turn negative rates into 0, which wait() treats as unpaced.
void FramePacer::setFrameCap(int fps) { cap() = std::max(fps, 1); }

int FramePacer::frameCap() { return cap(); }

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

float FramePacer::wait(int targetFrameRate) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    targetFrameRate = effectiveRate(targetFrameRate);
    if (targetFrameRate > 0) {
        std::uint64_t slot = frequency_ / static_cast<std::uint64_t>(targetFrameRate);
        std::uint64_t due = last_ + slot;
        // Sleep in whole milliseconds up to the last one, then spin the remainder.
        while (now < due) {
            // With 16.6 ms left this sleeps 15 ms; SDL_Delay may overrun, so the last stretch is
            // spun.
            std::uint64_t leftMs = (due - now) * 1000 / frequency_;
            if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
            now = SDL_GetPerformanceCounter();
        }
    }
    float seconds = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
    // Counting the next slot from now rather than from due means a late frame is not made up by
    // shorter ones.
    last_ = now;
    return std::min(seconds, 0.25f);
}

}  // namespace host
