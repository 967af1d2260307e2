#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

union SDL_Event;
namespace host {
class Window;
}
class GameWorld;
class ReplayCamera;
class ReplayOverlay;
class ReplayPlayback;

// Watching a replay in the window: play and pause, half to four times the speed, the player's
// view, a camera behind any tank or a free one, and a time bar. Seeking runs the battle again
// from its start without drawing (far faster than real time), since a battle can only be rebuilt
// by running it. The player's input never reaches the battle.
//
// Keys: Space pause, 1 2 3 4 speed (0.5x 1x 2x 4x), Left/Right seek 10 s, Home from the start,
// C the next camera (player's view, follow, free), Tab the next tank to follow; in the free
// camera a drag turns, the wheel zooms, W A S D move; a click on the time bar seeks there.
class ReplayViewer final {
public:
    using WorldFactory = std::function<std::unique_ptr<GameWorld>()>;

    ReplayViewer(Replay replay, host::Window& window, WorldFactory makeWorld);
    ~ReplayViewer();

    // Until Escape or the window closes; frames (with a screenshot) stops after that many, for shots.
    bool run(std::string& error, std::optional<long> frames = {}, const std::string& screenshot = {});
    // The window was closed (not just the viewer left with Escape): the game should end.
    bool windowClosed() const { return windowClosed_; }
    // The camera the viewer starts with: "game", "follow" or "free".
    void startWith(const std::string& view) { firstView_ = view; }

    static constexpr float kSeekStep = 10.0f;  // s of battle time per Left/Right

private:
    bool restart(std::string& error);
    // Runs to the frame without drawing; backwards from the start.
    void seek(std::size_t frame);
    void step();
    void handle(const SDL_Event& event, bool& quit);
    void updateOverlay();
    void setTitle(const std::string& title);
    std::size_t frameAt(float seconds) const;
    float secondsAt(std::size_t frame) const;

    Replay replay_;
    host::Window& window_;
    WorldFactory makeWorld_;
    std::unique_ptr<GameWorld> game_;
    std::unique_ptr<ReplayPlayback> playback_;
    ReplayCamera* camera_ = nullptr;
    ReplayOverlay* overlay_ = nullptr;
    float speed_ = 1.0f;
    bool paused_ = false;
    bool dragging_ = false;
    double owed_ = 0;  // s of battle time the display is behind
    std::string firstView_ = "game";
    bool windowClosed_ = false;
};
