#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Bakes the navmeshes of content scenes ahead of time into a navmesh cache folder, which the
// game reads as a fallback of the user's cache: starting a battle then loads its mesh instead of
// baking it. Each scene is loaded from its file into the game's headless world (GameWorld),
// runs its first frame, and gets its mesh from the same geometry sources
// at the same point as in the game (SceneNavigation), so the cache keys agree.
class NavBake final {
public:
    enum class Status {
        Skipped,  // the scene has no NavMeshSettings
        Baked,
        Cached,  // the folder already had it
        Failed,  // the file did not load, or nothing in it is walkable
    };
    struct Result {
        std::string scene;
        Status status = Status::Failed;
        std::uint64_t key = 0;  // of the mesh made
        std::filesystem::path file;
        int polygons = 0;
        double milliseconds = 0;  // load, first frame and bake
        std::string error;        // why it failed
    };

    static constexpr float kFirstFrame = 1.0f / 60.0f;  // s, the game's frame time

    // Files go to <root>/navmesh/<key>.bin, the layout of NavMeshCache.
    explicit NavBake(std::filesystem::path root) : root_(std::move(root)) {}

    // scenes/<name>.json of the content root.
    Result bakeScene(const std::string& name) const;
    // Removes the navmesh files of the folder that none of `kept` made; returns how many went.
    int prune(const std::vector<Result>& kept) const;

    // The name of every scenes/*.json of the content root, sorted.
    static std::vector<std::string> contentScenes();

private:
    std::filesystem::path root_;
};
