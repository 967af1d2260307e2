/*
 * Turns a run into one Replay per battle. The input taps collect events between ticks,
 * beforeTick() packs them with the frame time, and afterTick() appends that frame to the replay
 * under way. A scene swap closes the old replay and, if the next scene is a battle, opens a new
 * one. When the swap happens inside a tick, that tick's frame becomes the first frame of the new
 * replay.
 */
#include "app/ReplayRecorder.h"

#include <climits>

#include "app/GameVersion.h"
#include "app/GameWorld.h"
#include "app/ReplaySetup.h"
#include "app/RunSummary.h"
#include "host/core/World.h"
#include "host/platform/Analytics.h"
#include "host/platform/AnalyticsOutbox.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"
#include "state/TankGame.h"

ReplayRecorder::ReplayRecorder(GameWorld& game, Sink sink) : game_(game), sink_(std::move(sink)) {
    auto tap = [this](const host::InputEvent& e) { this->tap(e); };
    game_.ui().input.setTap(tap);
    game_.ui().events.setTap(tap);
}

ReplayRecorder::~ReplayRecorder() {
    game_.ui().input.setTap({});
    game_.ui().events.setTap({});
}

bool ReplayRecorder::isBattleScene(const std::string& scene) {
    return !scene.empty() && scene != "Intro" && scene != "Menu" && scene != "GameOver";
}

void ReplayRecorder::tap(const host::InputEvent& event) {
    if (!ticking_) fed_.push_back(event);
}

void ReplayRecorder::beforeTick(float dt) {
    next_ = ReplayFrame{dt, std::move(fed_)};
    // A moved-from vector has no promised contents, so it is emptied before new events go in.
    fed_.clear();
    ticking_ = true;
}

void ReplayRecorder::afterTick() {
    ticking_ = false;
    if (current_) current_->frames.push_back(std::move(next_));
    next_ = {};
}

void ReplayRecorder::OnSceneUnloading() {
    // The old battle is closed first, since start() overwrites current_ and eventsBefore_, which
    // finish() reads.
    finish();
    host::World& world = game_.world();
    const std::string& scene = world.pendingSceneName();
    if (!isBattleScene(scene)) return;
    // The first scene of a run keeps the run's seed, so a recorded run and its playback agree
    // with a plain run of that seed; a later battle draws its own from the run's sequence.
    if (world.clock().frameCount == 0) {
        world.random().setSeed(world.random().seed());
    } else {
        world.random().setSeed(static_cast<std::uint64_t>(world.random().range(1, INT_MAX)));
    }
    // Comes after the seeding, because the captured setup holds the seed.
    start(scene);
}

void ReplayRecorder::start(const std::string& scene) {
    Replay replay;
    replay.gameVersion = std::string(kGameVersion);
    replay.contentHash = contentHash();
    replay.cpu = std::string(kCpuKind);
    replay.setup = ReplaySetup::capture(game_, scene);
    // A restart reloads the scene by name from the content.
    if (!sceneFile_.empty() && game_.world().clock().frameCount == 0) replay.setup["sceneFile"] = sceneFile_;
    current_ = std::move(replay);
    eventsBefore_ = host::Analytics::instance().sentEvents().size();
}

void ReplayRecorder::finish() {
    if (!current_) return;
    // Taking the replay out and resetting current_ before the sink runs makes a second finish() do
    // nothing.
    Replay replay = std::move(*current_);
    current_.reset();
    const std::vector<std::string>& all = host::Analytics::instance().sentEvents();
    // Keeps only this battle's events: with 5 sent before it and 8 now, the last 3. If the list
    // has shrunk since, the bound gives an empty range.
    const std::vector<std::string> events(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(eventsBefore_, all.size())), all.end());
    const host::World& world = game_.world();
    replay.result = {
        {"scene", replay.setup.value("scene", "")},
        {"frames", replay.frames.size()},
        {"gameTime", world.clock().time},
        {"events", events},
        {"score", TankGame::PlayerScore},
        {"earnedMoney", TankGame::EarnedMoney},
        {"outcome", RunSummary::outcomeOf(events) ? nlohmann::json(*RunSummary::outcomeOf(events)) : nlohmann::json()},
    };
    if (sink_) sink_(std::move(replay));
}
