/*
 * Loads a scene in two stages: a blueprint is read in full, then a swap queued with the world
 * places its objects and awakens them. The synchronous path reads everything within the call,
 * while the asynchronous one takes a budgeted step at each end of frame. Both end in schedule(),
 * so a bad file is reported before the world is asked to change anything. async_ holds the current
 * asynchronous load and is shared with the swap callback, which marks it done.
 */
#include "host/content/SceneManager.h"

#include <algorithm>

#include "host/content/Blueprint.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"

namespace host {

namespace {
constexpr float kPreparedProgress = 0.9f;  // ready, waiting for the frame boundary
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() { cancelAsync(); }

SceneManager* SceneManager::current() {
    return World::hasCurrent() ? World::current().service<SceneManager>() : nullptr;
}

const std::string& SceneManager::activeSceneName() const { return world_.activeSceneName(); }

void SceneManager::report(const ContentError& error) {
    lastError_ = error;
    trace::emit("scene_failed", {{"error", error.describe()}});
    log::error("scene not loaded: {}", error.describe());
}

void SceneManager::cancelAsync() {
    // A load whose swap has run keeps done without cancelled; one still reading or waiting is
    // marked cancelled.
    if (async_ && !async_->done) {
        async_->cancelled = true;
        async_->blueprint.reset();
    }
    async_.reset();
}

bool SceneManager::loadScene(const std::string& name) {
    trace::emit("scene_load", {{"scene", name}, {"async", false}});
    return loadNow(Blueprint::forScene(name));
}

bool SceneManager::loadSceneFile(const std::filesystem::path& file) {
    trace::emit("scene_load", {{"file", file.string()}, {"async", false}});
    return loadNow(Blueprint::forSceneFile(file));
}

bool SceneManager::loadNow(std::shared_ptr<Blueprint> blueprint) {
    try {
        blueprint->prepare();
    } catch (const ContentException& e) {
        report(e.error());
        return false;
    }
    // Comes after prepare(), so a bad file returns early and leaves an asynchronous load in flight
    // running.
    cancelAsync();
    const std::string name = blueprint->name();
    trace::emit("scene_ready", {{"scene", name}});
    schedule(name, std::move(blueprint), nullptr);
    return true;
}

AsyncLoad SceneManager::loadSceneAsync(const std::string& name) {
    cancelAsync();
    trace::emit("scene_load", {{"scene", name}, {"async", true}});
    async_ = std::make_shared<AsyncLoad::State>();
    async_->sceneName = name;
    async_->blueprint = Blueprint::forScene(name);
    return AsyncLoad(async_);
}

void SceneManager::schedule(const std::string& name, std::shared_ptr<Blueprint> blueprint,
                            std::shared_ptr<AsyncLoad::State> async) {
    // Weak: a later load that replaces this swap must free what this one holds.
    std::weak_ptr<AsyncLoad::State> weakAsync = async;
    world_.scheduleSceneSwap(name, [name, blueprint, weakAsync](World& world) {
        const std::vector<SceneObject*> roots = blueprint->place(world);
        trace::emit("scene_swap", {{"scene", name}, {"roots", roots.size()}});
        // place() has returned all roots by now, so hooks of the first root run with the later
        // ones already placed.
        for (SceneObject* root : roots) world.awaken(*root);
        if (auto state = weakAsync.lock()) {
            state->progress = 1.0f;
            state->done = true;
            state->blueprint.reset();
        }
    });
}

void SceneManager::OnEndOfFrame() {
    // A scheduled load stays in async_ because the swap holds its state only weakly; the flag
    // keeps it from being stepped again.
    if (!async_ || async_->scheduled) return;
    try {
        const bool ready = async_->blueprint->step(asyncBudget_);
        // The reader's estimate drops when children or templates add work; the bar only rises.
        async_->progress = std::max(async_->progress, std::min(async_->blueprint->progress(), kPreparedProgress));
        if (!ready) return;
    } catch (const ContentException& e) {
        // Filled in before async_ lets go, so another holder of the state can still read the
        // failure.
        async_->failed = true;
        async_->error = e.error();
        async_->blueprint.reset();
        report(e.error());
        async_.reset();
        return;
    }
    async_->scheduled = true;
    async_->progress = kPreparedProgress;
    trace::emit("scene_ready", {{"scene", async_->sceneName}});
    schedule(async_->sceneName, std::shared_ptr<Blueprint>(std::move(async_->blueprint)), async_);
}

}  // namespace host
