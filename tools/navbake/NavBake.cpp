/*
 * Bakes one scene at a time in a fresh headless world that uses the cache folder, and tidies that
 * folder afterwards. bakeScene loads the scene, runs a single frame, then takes the mesh and
 * outcome from the navigation system and the key from a recorder. The Results it returns tell
 * prune which files stay, so prune belongs after the bakes.
 */
#include "NavBake.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "NavKeyRecorder.h"
#include "app/GameWorld.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavigationSystem.h"

NavBake::Result NavBake::bakeScene(const std::string& name) const {
    const auto start = std::chrono::steady_clock::now();
    Result result;
    result.scene = name;
    // The game's headless world, without the baked navmeshes: this makes them.
    GameWorld game({.navmeshCache = root_, .bakedNavmeshes = false});
    host::World& world = game.world();
    host::SceneManager& scenes = game.scenes();
    host::NavigationSystem& navigation = game.navigation();
    // Declared after game, so it is destroyed first and unregisters while the navigation system
    // still exists.
    NavKeyRecorder keys(navigation);

    if (!scenes.loadScene(name)) {
        // status still holds its default, Failed, so setting the error is enough.
        result.error = scenes.lastError().describe();
        return result;
    }
    world.tick(kFirstFrame);
    if (!world.findFirst<host::NavMeshSettings>()) {
        result.status = Status::Skipped;
        return result;
    }
    const host::NavMesh* mesh = navigation.mesh();
    const auto outcome = navigation.lastOutcome();
    result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The check on keys also guards back() below, which needs at least one entry.
    if (!mesh || keys.keys().empty()) {
        result.error = "nothing walkable for the navmesh settings";
        return result;
    }
    result.status = outcome == host::NavMeshCache::Outcome::Hit ? Status::Cached : Status::Baked;
    result.key = keys.keys().back();
    result.file = navigation.cache().fileFor(result.key);
    result.polygons = mesh->polygonCount();
    return result;
}

int NavBake::prune(const std::vector<Result>& kept) const {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "navmesh", ec)) {
        if (entry.path().extension() != ".bin") continue;
        const bool keep = std::any_of(kept.begin(), kept.end(), [&](const Result& r) {
            // Skipped and failed results protect no file. Paths compare by spelling, so both sides
            // must start from the same root.
            return (r.status == Status::Baked || r.status == Status::Cached) && r.file == entry.path();
        });
        if (!keep && std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::vector<std::string> NavBake::contentScenes() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(host::ContentRoot::path() / "scenes", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the order of scenes repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
