#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/ReplayFile.h"
#include "host/core/Service.h"

class GameWorld;

// Records every battle of a run as a Replay: the setup the battle starts from (its own seed,
// the clock, the menu's choices and the options that steer the tanks) and, frame by frame, the
// frame time and the input that came from outside the game (the window, a script). A computer
// player inside the game (autoplay) is not recorded: it runs again from the same state.
//
// The host drives it around each tick: input fed between ticks belongs to the next frame; input
// fed during a tick (the autoplay bot) is the game's own. Each finished battle goes to the sink
// once, when its scene is left or the run ends.
class ReplayRecorder final : public host::Service {
public:
    using Sink = std::function<void(Replay)>;

    ReplayRecorder(GameWorld& game, Sink sink);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void beforeTick(float dt);
    void afterTick();
    // The run ends: the battle under way, if any, is finished as it stands.
    void finish();

    bool recording() const { return current_.has_value(); }
    // The run started from a scene file outside the content: its first battle is that file.
    void startedFromFile(std::string file) { sceneFile_ = std::move(file); }

    // A battle starts with its own seed, so its replay needs nothing of what came before it.
    void OnSceneUnloading() override;

    // The scenes of the scene flow that are not battles.
    static bool isBattleScene(const std::string& scene);

private:
    void start(const std::string& scene);
    void tap(const host::InputEvent& event);

    GameWorld& game_;
    Sink sink_;
    bool ticking_ = false;
    std::vector<host::InputEvent> fed_;  // since the last tick
    ReplayFrame next_;                   // the frame the coming tick runs
    std::optional<Replay> current_;
    std::size_t eventsBefore_ = 0;  // analytics events sent before the battle
    std::string sceneFile_;
};
