// navbake: bakes the navmeshes of scenes into the navmesh cache ahead of time, so that starting
// a battle loads them instead of baking.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <chrono>
#include <filesystem>

#include "NavBakeScene.h"
#include "host/core/World.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavigationSystem.h"
#include "host/platform/UserPaths.h"

namespace {

const char* describe(host::NavMeshCache::Outcome o) {
    switch (o) {
    case host::NavMeshCache::Outcome::Hit: return "already cached";
    case host::NavMeshCache::Outcome::Baked: return "baked";
    case host::NavMeshCache::Outcome::Rebaked: return "baked over a damaged file";
    case host::NavMeshCache::Outcome::Failed: return "FAILED (nothing walkable?)";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes the navmeshes of scene files into the navmesh cache."};
    std::vector<std::filesystem::path> scenes;
    std::filesystem::path cacheRoot;
    bool force = false;
    app.add_option("scenes", scenes, "Scene files (JSON)")->required()->check(CLI::ExistingFile);
    app.add_option("--cache", cacheRoot, "Cache folder (default: the user's cache folder)");
    app.add_flag("--force", force, "Bake again even when the cache has the mesh");
    CLI11_PARSE(app, argc, argv);
    if (cacheRoot.empty()) cacheRoot = host::UserPaths::cacheDir();

    int failures = 0;
    for (const std::filesystem::path& file : scenes) {
        const auto start = std::chrono::steady_clock::now();
        try {
            host::World world;
            auto& nav = world.addService<host::NavigationSystem>(world, cacheRoot);
            NavBakeScene::load(world, file);
            world.setActiveSceneName(file.stem().string());
            const std::uint64_t key = host::NavMeshCache::key(nav.collectGeometry(), nav.bakeSettings());
            if (force) std::filesystem::remove(nav.cache().fileFor(key));
            const host::NavMesh* mesh = nav.mesh();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            fmt::print("{}: {} ({} polygons, {:.0f} ms) -> {}\n", file.string(), describe(*nav.lastOutcome()),
                       mesh ? mesh->polygonCount() : 0, ms, nav.cache().fileFor(key).string());
            failures += mesh ? 0 : 1;
        } catch (const std::exception& e) {
            fmt::print(stderr, "{}: {}\n", file.string(), e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
