#include "host/content/SceneManager.h"

#include "host/content/Blueprint.h"
#include "host/core/Log.h"
#include "host/core/World.h"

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
    log::error("scene not loaded: {}", error.describe());
}

void SceneManager::cancelAsync() {
    if (async_ && !async_->done) {
        async_->cancelled = true;
        async_->blueprint.reset();
    }
    async_.reset();
}

bool SceneManager::loadScene(const std::string& name) {
    std::shared_ptr<Blueprint> blueprint = Blueprint::forScene(name);
    try {
        blueprint->prepare();
    } catch (const ContentException& e) {
        report(e.error());
        return false;
    }
    cancelAsync();
    schedule(name, std::move(blueprint), nullptr);
    return true;
}

AsyncLoad SceneManager::loadSceneAsync(const std::string& name) {
    cancelAsync();
    async_ = std::make_shared<AsyncLoad::State>();
    async_->sceneName = name;
    async_->blueprint = Blueprint::forScene(name);
    return AsyncLoad(async_);
}

void SceneManager::schedule(const std::string& name, std::shared_ptr<Blueprint> blueprint,
                            std::shared_ptr<AsyncLoad::State> async) {
    // Weak: a later load that replaces this swap must free what this one holds.
    std::weak_ptr<AsyncLoad::State> weakAsync = async;
    world_.scheduleSceneSwap(name, [blueprint, weakAsync](World& world) {
        for (SceneObject* root : blueprint->place(world)) world.awaken(*root);
        if (auto state = weakAsync.lock()) {
            state->progress = 1.0f;
            state->done = true;
            state->blueprint.reset();
        }
    });
}

void SceneManager::OnEndOfFrame() {
    if (!async_ || async_->scheduled) return;
    try {
        const bool ready = async_->blueprint->step(asyncBudget_);
        async_->progress = std::min(async_->blueprint->progress(), kPreparedProgress);
        if (!ready) return;
    } catch (const ContentException& e) {
        async_->failed = true;
        async_->error = e.error();
        async_->blueprint.reset();
        report(e.error());
        async_.reset();
        return;
    }
    async_->scheduled = true;
    async_->progress = kPreparedProgress;
    schedule(async_->sceneName, std::shared_ptr<Blueprint>(std::move(async_->blueprint)), async_);
}

}  // namespace host
