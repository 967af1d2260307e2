#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

class GameWorld;

// Runs a recorded battle again in a game world: the setup first, then each frame's input before
// that frame, with the frame time it had. The same CPU kind, game and content give the same
// battle, frame for frame.
class ReplayPlayback final {
public:
    // The replay, or none with the reason when it cannot play here (not a whole replay, another
    // format, game version, content or CPU kind).
    static std::optional<Replay> load(const std::filesystem::path& file, std::string& error);

    ReplayPlayback(Replay replay, GameWorld& game);

    // Applies the setup and schedules the battle scene; false (with the reason) when it does not load.
    bool start(std::string& error);
    bool finished() const { return next_ >= replay_.frames.size(); }
    // Feeds the next frame's input and runs it.
    void step();
    std::size_t frame() const { return next_; }
    std::size_t frameCount() const { return replay_.frames.size(); }
    const Replay& replay() const { return replay_; }

private:
    Replay replay_;
    GameWorld& game_;
    std::size_t next_ = 0;
};
