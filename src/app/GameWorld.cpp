/*
 * Builds a world that can run the game's scenes and steps it frame by frame. The constructor
 * registers the component types first, then adds the services one after another and keeps plain
 * pointers to those the accessors return. Later steps use earlier results: SceneNavigation takes
 * the navigation system, and the UI gets its draw target once the renderer exists. run() only
 * ticks the world, so everything that happens in a frame happens in the services and components.
 */
#include "app/GameWorld.h"

#include <SDL.h>

#include "app/DataPaths.h"
#include "app/DebugOverlay.h"
#include "app/RegisterGameTypes.h"
#include "app/RegisterHostTypes.h"
#include "app/SceneNavigation.h"
#include "host/audio/AudioSystem.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/PhysicsWorld.h"
#include "host/platform/UserPaths.h"
#include "host/render/GlDevice.h"
#include "host/render/RenderSystem.h"
#include "host/ui/UiSystem.h"

void registerGameWorldTypes() {
    // A local is enough: lookups go through the static ComponentRegistry::find, not through this
    // object.
    host::ComponentRegistry registry;
    registerHostTypes(registry);
    registerGameTypes(registry);
}

GameWorld::GameWorld(const GameWorldOptions& options) : world_(options.seed) {
    registerGameWorldTypes();
    scenes_ = &world_.addService<host::SceneManager>(world_);
    ui_.emplace(host::UiServices::install(world_));
    ui_->ui.setCamera(&canvasCamera_);
    physics_ = &host::PhysicsWorld::of(world_);
    navigation_ = &world_.addService<host::NavigationSystem>(
        world_, options.navmeshCache.empty() ? host::UserPaths::cacheDir() : options.navmeshCache);
    if (options.bakedNavmeshes) {
        // Baked ahead: beside the executable when installed, else those of the build.
        for (const auto& root : DataPaths::bakedNavmeshRoots()) navigation_->cache().addFallbackRoot(root);
    }
    world_.addService<SceneNavigation>(world_, *navigation_);
    debugOverlay_ = &world_.addService<DebugOverlay>(world_);
    audio_ = &world_.addService<host::AudioSystem>(
        world_, options.soundDevice ? host::AudioDeviceKind::OpenAl : host::AudioDeviceKind::Null);
    std::unique_ptr<host::RenderDevice> device;
    if (options.window) device = host::GlDevice::create();
    // Without a window the device is still null here, which selects the null renderer.
    render_ = &world_.addService<host::RenderSystem>(world_, std::move(device), options.window);
    // Has to follow the RenderSystem, which provides the overlay list.
    ui_->ui.setTarget(&render_->overlay());
    // Renderer and UI share one switch, so neither prepares a frame that the other drops.
    const bool drawing = options.window || options.drawWithoutWindow;
    render_->setDrawing(drawing);
    ui_->ui.setDrawingEnabled(drawing);
}

GameWorld::~GameWorld() = default;

void GameWorld::run(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) world_.tick(frameSeconds);
}

std::unique_ptr<GameWorld> makeGameWorld(const GameWorldOptions& options) {
    return std::make_unique<GameWorld>(options);
}
