#pragma once

#include <memory>

#include "AppOptions.h"
#include "RunSummary.h"

namespace host {
class InputFeed;
class Window;
}  // namespace host
class GameWorld;

// The composition root of a run: platform set-up, the world with every engine service, the
// start scene, and the loop (a window loop, or a headless loop with a fixed frame time).
class GameHost final {
public:
    explicit GameHost(AppOptions options);
    ~GameHost();

    // Runs to the end and returns the process exit code.
    int run();

    static constexpr const char* kWindowStartScene = "Demo";
    static constexpr const char* kHeadlessStartScene = "BattleRules";

private:
    void setUpPlatform();
    bool setUpWorld();
    bool loadStartScene();
    int runHeadless();
    int runWindow();
    // Handles pending window events; false when the player asked to quit.
    bool pumpEvents();
    // Pointer positions are converted from window units to drawable pixels with these sizes.
    void updateInputWindowSize();
    RunSummary summary(long frames) const;

    AppOptions options_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<GameWorld> game_;
    std::unique_ptr<host::InputFeed> inputFeed_;
};
