/*
 * Checks that a recorded battle can run here and then drives it through the game world. The calls
 * go load, construct, start, then step until finished() is true. Each step takes one recorded
 * frame, so the caller sets the pace while the recorded frame time reaches the world unchanged.
 */
#include "app/ReplayPlayback.h"

#include <fmt/format.h>

#include "app/GameVersion.h"
#include "app/GameWorld.h"
#include "app/ReplaySetup.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"

std::optional<Replay> ReplayPlayback::load(const std::filesystem::path& file, std::string& error) {
    std::optional<Replay> replay = ReplayFile::read(file, error);
    if (!replay) return std::nullopt;
    if (replay->cpu != kCpuKind) {
        error = fmt::format(
            "it was recorded on another kind of CPU ({}; this is {}), where battles come out "
            "differently",
            replay->cpu, kCpuKind);
        return std::nullopt;
    }
    if (replay->gameVersion != kGameVersion) {
        error = fmt::format("it was recorded by game version {} (this is {})", replay->gameVersion, kGameVersion);
        return std::nullopt;
    }
    if (replay->contentHash != contentHash()) {
        error = "it was recorded with other game content (battlefields, tanks or settings changed since)";
        return std::nullopt;
    }
    return replay;
}

ReplayPlayback::ReplayPlayback(Replay replay, GameWorld& game) : replay_(std::move(replay)), game_(game) {}

bool ReplayPlayback::start(std::string& error) {
    ReplaySetup::apply(replay_.setup, game_);
    const std::string scene = replay_.setup.value("scene", "");
    const std::string file = replay_.setup.value("sceneFile", "");
    // A scene file in the setup takes precedence over the scene's name. The setup has been applied
    // by now, so a failed load leaves it in the game.
    if (file.empty() ? !game_.scenes().loadScene(scene) : !game_.scenes().loadSceneFile(file)) {
        error = fmt::format("its battlefield '{}' does not load: {}", scene, game_.scenes().lastError().describe());
        return false;
    }
    ReplaySetup::restoreClock(replay_.setup, game_);
    return true;
}

void ReplayPlayback::step() {
    if (finished()) return;
    // The index moves on before the tick, so frame() already counts this frame while the world
    // runs it.
    const ReplayFrame& frame = replay_.frames[next_++];
    for (const host::InputEvent& e : frame.events) host::feedInputEvent(e, game_.ui().input, game_.ui().events);
    game_.world().tick(frame.dt);
}
