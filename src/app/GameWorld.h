#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/MainCameraAdapter.h"
#include "host/core/World.h"
#include "host/ui/UiServices.h"

namespace host {
class AudioSystem;
class NavigationSystem;
class PhysicsWorld;
class RenderSystem;
class SceneManager;
class Window;
}  // namespace host
class DebugOverlay;
class SceneNavigation;

// How one game world is set up; the defaults make the world of a headless run.
struct GameWorldOptions {
    std::uint64_t seed = 1;              // of the world's one random source
    host::Window* window = nullptr;      // draw with OpenGL ES into it; null: the null renderer
    bool soundDevice = false;            // OpenAL; false: the null device, which records what played
    std::filesystem::path navmeshCache;  // the user's navmesh cache root; empty: host::UserPaths::cacheDir()
    bool bakedNavmeshes = true;          // also read the navmeshes baked beside the executable and in the build
    // Without a window nobody sees a frame: no draw lists are built and no text is shaped (the
    // layout the game reads still runs). True draws anyway, into the null renderer (benchmarks).
    bool drawWithoutWindow = false;
};

// The one world factory: every world that runs the game's scenes (the app's, navbake's and the
// tests') is made here, so they all have the same services, added in the same order, which is
// the order their hooks run in each phase of a frame:
//   1. SceneManager      blocking and asynchronous scene loads
//   2. UI: Input, EventSystem, TweenRunner, UiSystem   (world-space canvases use the main camera)
//   3. PhysicsWorld
//   4. NavigationSystem  (the user's cache, then the baked navmeshes), then SceneNavigation
//   5. DebugOverlay      collider and navmesh lines, off until switched on (F3)
//   6. AudioSystem
//   7. RenderSystem      the UI draws into its overlay list
// It also registers the engine's and the game's component types (once per process), so a scene
// file loads into it as it does in the game.
//
// In a test:
//   GameWorld game({.seed = 7, .navmeshCache = tempDir});
//   ASSERT_TRUE(game.scenes().loadScene("BattleRules"));
//   game.run(60);
class GameWorld final {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;  // s, the headless frame time

    explicit GameWorld(const GameWorldOptions& options = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    host::World& world() { return world_; }
    host::SceneManager& scenes() { return *scenes_; }
    const host::UiServices& ui() const { return *ui_; }
    host::PhysicsWorld& physics() { return *physics_; }
    host::NavigationSystem& navigation() { return *navigation_; }
    DebugOverlay& debugOverlay() { return *debugOverlay_; }
    host::AudioSystem& audio() { return *audio_; }
    host::RenderSystem& render() { return *render_; }

    // Frames of the loop, each frameSeconds of real time.
    void run(int frames, float frameSeconds = kFrameTime);

private:
    MainCameraAdapter canvasCamera_;  // outlives the world, whose UI holds it
    host::World world_;
    host::SceneManager* scenes_ = nullptr;
    std::optional<host::UiServices> ui_;
    host::PhysicsWorld* physics_ = nullptr;
    host::NavigationSystem* navigation_ = nullptr;
    DebugOverlay* debugOverlay_ = nullptr;
    host::AudioSystem* audio_ = nullptr;
    host::RenderSystem* render_ = nullptr;
};

// The same, on the heap, for owners that make the world after other set-up (the app).
std::unique_ptr<GameWorld> makeGameWorld(const GameWorldOptions& options = {});

// Registers every component type the game's content names (engine and game types); again is
// harmless.
void registerGameWorldTypes();
