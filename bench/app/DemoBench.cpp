// Frame cost of the demo scene (terrain, five tanks, effects, two cameras, the HUD) on the null
// and the GL ES backend, as a ratio to an empty scene (one camera) in the same game world,
// with draw calls and triangles per frame.
// The GL cases need a display: run under xvfb-run -a -s '-screen 0 1280x720x24'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/GameWorld.h"
#include "demo/RegisterDemoTypes.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSystem.h"
#include "host/render/Window.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

host::Window* sharedWindow() {
    static std::unique_ptr<host::Window> window = [] {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        host::WindowSettings s;
        s.vsync = false;
        return host::Window::open(s);
    }();
    return window.get();
}

// The game's world (GameWorld), drawing into the shared window or with the null backend.
struct BenchWorld {
    explicit BenchWorld(bool gl) : game({.window = gl ? sharedWindow() : nullptr}) {
        host::ComponentRegistry registry;
        registerDemoTypes(registry);
    }
    // Mean seconds per frame over frames, after a few to settle.
    double time(int frames) {
        for (int i = 0; i < 5; ++i) world.tick(kFrame);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    }

    GameWorld game;
    host::World& world = game.world();
    host::RenderSystem* render = &game.render();
};

double emptyFrame(bool gl) {
    BenchWorld w(gl);
    host::SceneObject& eye = w.world.createObject("eye");
    eye.setTag("MainCamera");
    eye.addComponent<host::Camera>();
    return w.time(gl ? 60 : 3000);
}

// Arguments: backend (0 null, 1 GL), quality level.
void BM_DemoFrame(benchmark::State& state) {
    const bool gl = state.range(0) == 1;
    if (gl && !sharedWindow()) {
        state.SkipWithError("no display for the GL backend");
        return;
    }
    host::QualitySettings::setLevel(static_cast<int>(state.range(1)));
    const double empty = emptyFrame(gl);
    BenchWorld w(gl);
    if (!w.world.service<host::SceneManager>()->loadScene("Demo")) {
        state.SkipWithError("the demo scene did not load");
        return;
    }
    for (int i = 0; i < 5; ++i) w.world.tick(kFrame);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.world.tick(kFrame);
        ++frames;
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    const host::RenderStats& s = w.render->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["drawCalls2D"] = s.drawCalls2D;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["renderers"] = s.renderersDrawn;
    state.counters["particles"] = s.particles;
    state.counters["x_empty"] = perFrame / empty;
    state.counters["empty_us"] = empty * 1e6;
}

BENCHMARK(BM_DemoFrame)
    ->ArgNames({"gl", "quality"})
    ->Args({0, 0})
    ->Args({0, 4})
    ->Args({1, 0})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
