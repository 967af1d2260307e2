#pragma once

#include <cstdint>

namespace host {

// Game and real time of one world, sampled once per frame so every reader in a frame sees the
// same values.
struct Clock {
    double time = 0;               // s of game time since the world started (scaled)
    double unscaledTime = 0;       // s of real time since the world started
    float deltaTime = 0;           // s, this frame's game time step (the fixed step inside physics)
    float unscaledDeltaTime = 0;   // s, this frame's real time step
    float timeScale = 1;           // 0 freezes game time
    float fixedDeltaTime = 0.02f;  // s of game time per physics step
    int targetFrameRate = -1;      // frames per second the window loop aims at; -1 = platform default
    std::int64_t frameCount = 0;   // number of the frame running (1 in the first); between frames, the last one run
    bool inFixedStep = false;      // true while physics steps run
    double fixedAccumulator = 0;   // s of game time not yet stepped

    // Game-time deadlines compare with this slack so that summed float frame steps reach them.
    static constexpr double kDeadlineSlack = 1e-5;  // s
};

// Reads the current world's clock, the way game code asks for time.
class Time final {
public:
    static double time();
    static double unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);  // clamped to >= 0
    static float fixedDeltaTime();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static std::int64_t frameCount();
};

}  // namespace host
