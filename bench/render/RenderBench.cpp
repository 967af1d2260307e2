// Frame cost of battle-like scenes on the null and the GL ES backend, as a ratio to an empty
// scene (camera, sky and ground only), with draw calls and triangles per frame; and a Hard battle
// frame (Battlefield, five tanks a side) at each quality level with its render statistics.
// The GL cases need a display: run under xvfb-run -a -s '-screen 0 1280x720x24'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameWorld.h"
#include "assets/GameAssets.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/GlDevice.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ModelBuilder.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Primitives.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSystem.h"
#include "host/render/TankModels.h"
#include "host/render/TextureLibrary.h"
#include "host/render/Window.h"
#include "menu/MainMenuSelection.h"

namespace {

using namespace host;

constexpr float kFrame = 1.0f / 60.0f;  // s

// The window is made on the first call and kept in a function static, so every GL case draws into
// the same one. Callers test the result for null before using the GL backend.
Window* sharedWindow() {
    static std::unique_ptr<Window> window = [] {
        // The driver has to be chosen before the window is opened, because SDL reads this variable
        // when its video part starts.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings s;
        // With vsync on, a frame would wait for the display and the ratio to the empty scene would
        // measure its refresh rate.
        s.vsync = false;
        return Window::open(s);
    }();
    return window.get();
}

// The values travel as plain integers through the benchmark arguments, so the order here sets the
// scene numbers in the report: 0, 1 and 2.
enum class Scene { Empty, Tanks, Boxes };

// A 400 m ground, a sun, a camera over the field; tanks: a grid of generated tank models
// (about 16 renderers each) with exhaust smoke; boxes: instanced crates.
void build(World& world, Scene scene, int count) {
    registerGameAssets();
    SceneObject& eye = world.createObject("eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 12, -40});
    eye.transform().setEulerAngles({15, 0, 0});
    eye.addComponent<Camera>();
    world.createObject("sun").addComponent<Light>().transform()->setEulerAngles({50, 30, 0});
    auto ground = std::make_shared<Material>(Color(1.0f), TextureLibrary::get("textures/terrain"));
    ground->mainTextureScale = {20, 20};
    world.createObject("ground").addComponent<MeshRenderer>(Primitives::plane({400, 400}, 8), ground);
    const auto names = TankModels::names();
    auto crate = std::make_shared<Material>(Color(1.0f), TextureLibrary::get("textures/crate"));
    // All crates share this one material and one mesh, which is what lets instancing draw them
    // together.
    crate->enableInstancing = true;
    auto crateMesh = Primitives::box({2, 2, 2});
    // Objects fill a nearly square grid: for 30, the root 5.48 rounds up to 6 per row, giving five
    // rows.
    int row = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    for (int i = 0; i < count; ++i) {
        // With six per row, x runs from -24 to 16 m and z from 0 to 32 m, in steps of 8 m. The
        // integer division i / row gives the row number.
        Vec3 at{(i % row - row * 0.5f) * 8.0f, 0.0f, (i / row) * 8.0f};
        if (scene == Scene::Tanks) {
            SceneObject& tank = ModelBuilder::instantiate(world, *TankModels::model(names[i % names.size()]));
            tank.transform().setPosition(at);
            tank.transform().setEulerAngles({0, i * 37.0f, 0});
            // The smoke object is a child of the tank, so its offset below is in the tank's own
            // axes and turns with its heading.
            ParticleSystem& smoke = world.createObject("smoke", &tank.transform()).addComponent<ParticleSystem>();
            smoke.emissionRate = 20.0f;
            smoke.startSpeed = 1.0f;
            smoke.transform()->setLocalPosition({0, 1.5f, -2});
        } else if (scene == Scene::Boxes) {
            SceneObject& box = world.createObject("crate");
            box.transform().setPosition(at + Vec3(0, 1, 0));
            box.addComponent<MeshRenderer>(crateMesh, crate);
        }
    }
}

// A null device selects the null backend. For GL the window comes first, since a GL device needs
// the context that belongs to it.
std::unique_ptr<RenderDevice> device(bool gl) {
    if (!gl) return nullptr;
    return sharedWindow() ? GlDevice::create() : nullptr;
}

// Mean seconds per frame of an empty scene on the same backend and quality.
double emptyFrame(bool gl) {
    World world;
    auto& system = world.addService<RenderSystem>(world, device(gl), gl ? sharedWindow() : nullptr);
    (void)system;
    build(world, Scene::Empty, 0);
    // Five unmeasured frames keep first-use work, such as uploads, out of the mean.
    for (int i = 0; i < 5; ++i) world.tick(kFrame);
    const int frames = gl ? 30 : 3000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.tick(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Arguments: backend (0 null, 1 GL), scene, object count, quality level.
void BM_Frame(benchmark::State& state) {
    bool gl = state.range(0) == 1;
    auto scene = static_cast<Scene>(state.range(1));
    int count = static_cast<int>(state.range(2));
    // This test stands before the state loop, because a skipped benchmark has to return without
    // entering it.
    if (gl && !sharedWindow()) {
        state.SkipWithError("no display for the GL backend");
        return;
    }
    // The level is global, so it is set before the baseline runs; otherwise the two scenes would
    // be compared at different qualities.
    QualitySettings::setLevel(static_cast<int>(state.range(3)));
    // The baseline world is destroyed when this call returns, so it does not share the device or
    // the window with the measured world.
    double empty = emptyFrame(gl);
    World world;
    auto& system = world.addService<RenderSystem>(world, device(gl), gl ? sharedWindow() : nullptr);
    build(world, scene, count);
    for (int i = 0; i < 5; ++i) world.tick(kFrame);
    // A clock of its own is needed here because the ratio is computed inside the function, where
    // the library's timing is not at hand.
    auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.tick(kFrame);
        ++frames;
    }
    double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    // The draw figures are read once after the loop, so they are not averaged over the measured
    // frames.
    state.counters["drawCalls"] = system.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(system.stats().triangles);
    state.counters["renderers"] = system.stats().renderersDrawn;
    // Both times are in seconds per frame: 2 ms against an empty 0.5 ms gives 4.
    state.counters["x_empty"] = perFrame / empty;
    state.counters["empty_us"] = empty * 1e6;
}

void frameArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"gl", "scene", "n", "quality"});
    // Two backends, two quality levels and four scene sizes make 16 cases. The argument order must
    // match the range indices that BM_Frame reads.
    for (int gl : {0, 1}) {
        for (int quality : {0, 4}) {
            b->Args({gl, static_cast<int>(Scene::Empty), 0, quality});
            b->Args({gl, static_cast<int>(Scene::Tanks), 30, quality});
            b->Args({gl, static_cast<int>(Scene::Tanks), 100, quality});
            b->Args({gl, static_cast<int>(Scene::Boxes), 1000, quality});
        }
    }
}

BENCHMARK(BM_Frame)->Apply(frameArgs)->Unit(benchmark::kMillisecond);

// Building each catalogue model afresh; counters: its triangles near and beyond the LOD distance.
void BM_TankModel(benchmark::State& state) {
    registerGameAssets();
    const auto names = TankModels::names();
    const std::string& name = names[static_cast<std::size_t>(state.range(0)) % names.size()];
    const TankStyle& style = *TankModels::style(name);
    std::size_t near = 0;
    std::size_t far = 0;
    for (auto _ : state) {
        Model model = TankModels::build(style);
        near = model.triangleCount();
        far = model.lodTriangleCount();
    }
    state.SetLabel(name);
    state.counters["triangles"] = static_cast<double>(near);
    state.counters["lodTriangles"] = static_cast<double>(far);
}
BENCHMARK(BM_TankModel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Arguments: backend (0 null, 1 GL), quality level. The battle runs 3 s (spawned, driving,
// firing) before frames are timed, the player's chase camera looking over the field.
void BM_HardBattle(benchmark::State& state) {
    const bool gl = state.range(0) == 1;
    if (gl && !sharedWindow()) {
        state.SkipWithError("no display for the GL backend");
        return;
    }
    QualitySettings::setLevel(static_cast<int>(state.range(1)));
    MainMenuSelection::applyDifficulty(3);
    GameWorld game(GameWorldOptions{.seed = 5,
                                    .window = gl ? sharedWindow() : nullptr,
                                    .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-bench-navmesh",
                                    .drawWithoutWindow = true});
    if (!game.scenes().loadScene("Battlefield")) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    game.render().setAdaptiveResolution(false);
    game.run(180);
    for (auto _ : state) game.run(1);
    const RenderStats& s = game.render().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadowCalls"] = s.shadowDrawCalls;
    state.counters["calls2D"] = s.drawCalls2D;
    state.counters["renderers"] = s.renderersDrawn;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["passes"] = s.passes;
    state.counters["textureMB"] = static_cast<double>(s.textureBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HardBattle)
    ->ArgNames({"gl", "quality"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
