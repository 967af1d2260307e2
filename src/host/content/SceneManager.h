#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/content/AsyncLoad.h"
#include "host/content/ContentError.h"
#include "host/core/Service.h"

namespace host {

class Blueprint;
class World;

// Loads scenes/<name>.json into its world, replacing the running scene (persistent objects stay).
// A load reads and checks the whole file first: a bad file is reported (log and lastError) and
// the running scene goes on untouched. The swap itself always happens at a frame boundary, at the
// start of the world's next tick, where World::scheduleSceneSwap runs it.
class SceneManager final : public Service {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // The scene manager of World::current(), or none when it has none.
    static SceneManager* current();

    // Reads and checks the scene now; the swap happens at the start of the next tick. False for a
    // bad or missing file. Cancels an asynchronous load in flight.
    bool loadScene(const std::string& name);
    // The same for a scene file anywhere (Blueprint::forSceneFile); restarts by the active scene
    // name then read scenes/<name>.json.
    bool loadSceneFile(const std::filesystem::path& file);
    // Reads the scene over the coming frames (asyncBudget units per frame, from the end of this
    // frame) and swaps at the frame boundary after it is ready. Cancels an earlier one in flight.
    AsyncLoad loadSceneAsync(const std::string& name);

    const std::string& activeSceneName() const;
    // The last bad file met by loadScene or an asynchronous load.
    const ContentError& lastError() const { return lastError_; }

    int asyncBudget() const { return asyncBudget_; }
    void setAsyncBudget(int units) { asyncBudget_ = units < 1 ? 1 : units; }  // objects or components per frame

    // After the end-of-frame destruction: advances the asynchronous load.
    void OnEndOfFrame() override;

private:
    bool loadNow(std::shared_ptr<Blueprint> blueprint);
    void schedule(const std::string& name, std::shared_ptr<Blueprint> blueprint,
                  std::shared_ptr<AsyncLoad::State> async);
    void report(const ContentError& error);
    void cancelAsync();

    World& world_;
    std::shared_ptr<AsyncLoad::State> async_;
    ContentError lastError_;
    int asyncBudget_ = 200;
};

}  // namespace host
