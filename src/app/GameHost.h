#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "AppOptions.h"
#include "RunSummary.h"

namespace host {
class InputFeed;
class Window;
}  // namespace host
class GameWorld;
class ReplayRecorder;
class ScriptRunner;
class TraceFile;

// The composition root of a run: platform set-up, the world with every engine service, the
// start scene, and the loop (a window loop, or a headless loop with a fixed frame time).
class GameHost final {
public:
    explicit GameHost(AppOptions options);
    ~GameHost();

    // Runs to the end and returns the process exit code.
    int run();

    static constexpr const char* kWindowStartScene = "Intro";
    static constexpr const char* kHeadlessStartScene = "Intro";
    // Exit codes besides 0 and 1 (no window).
    static constexpr int kBadInput = 2;        // a scene, scene file or script that does not load
    static constexpr int kScriptProblems = 3;  // the run went through, but script actions could not be done

private:
    void setUpPlatform();
    bool setUpWorld();
    // The world with every engine service, its input fed from the window when there is one.
    void buildWorld(std::uint64_t seed);
    // The result page's REPLAY: the battle just recorded in the viewer, then the menu; false to quit.
    bool watchLastBattle();
    std::unique_ptr<GameWorld> viewerWorld();
    bool loadStartScene();
    int runHeadless();
    int runWindow();
    // --replay: the recorded battle instead of a run, watched in the window or summed up headless.
    int runReplay();
    // Window runs keep every battle in the replay library; --record writes the run's to a file.
    void startRecording();
    // --trace: false (with a message) when the file cannot be written.
    bool openTrace();
    // A trace write failed: says so on stderr.
    bool traceFailed() const;
    void tick(float dt);
    // Handles pending window events; false when the player asked to quit.
    bool pumpEvents();
    // Pointer positions are converted from window units to drawable pixels with these sizes.
    void updateInputWindowSize();
    RunSummary summary(long frames) const;
    // Before each frame (from 1): the script's due actions; false once it quits.
    bool beforeFrame(long frame);

    AppOptions options_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<GameWorld> game_;
    std::unique_ptr<host::InputFeed> inputFeed_;
    std::unique_ptr<TraceFile> trace_;
    std::unique_ptr<ScriptRunner> script_;
    ReplayRecorder* recorder_ = nullptr;  // a service of the world
    std::filesystem::path lastReplay_;    // the replay library's newest file of this run
};
