// Frame cost of a battle (the Battlefield scene: terrain, obstacles, both teams' tanks driving and
// firing, effects, the HUD), simulation and rendering apart. BM_BattleSimulation runs it the way
// a headless run does: nothing drawn, no text shaped. BM_BattleFrame draws it on the null and
// the GL ES backend at a quality level; its time less the simulation's is the cost of drawing.
// The GL cases need a display: run under xvfb-run -a -s '-screen 0 1280x720x24'.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameWorld.h"
#include "host/content/SceneManager.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSystem.h"
#include "host/render/Window.h"

namespace {

host::Window* sharedWindow() {
    static std::unique_ptr<host::Window> window = [] {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        host::WindowSettings s;
        s.vsync = false;
        return host::Window::open(s);
    }();
    return window.get();
}

std::unique_ptr<GameWorld> battle(bool gl, bool drawing, benchmark::State& state) {
    auto game = std::make_unique<GameWorld>(
        GameWorldOptions{.seed = 5,
                         .window = gl ? sharedWindow() : nullptr,
                         .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-bench-navmesh",
                         .drawWithoutWindow = drawing});
    if (!game->scenes().loadScene("Battlefield")) {
        state.SkipWithError("the battle scene did not load");
        return nullptr;
    }
    game->run(30);  // spawned and driving
    return game;
}

void BM_BattleSimulation(benchmark::State& state) {
    auto game = battle(false, false, state);
    if (!game) return;
    for (auto _ : state) game->run(1);
    state.counters["drawCalls"] = game->render().stats().drawCalls;
}
BENCHMARK(BM_BattleSimulation)->Unit(benchmark::kMillisecond);

// Arguments: backend (0 null, 1 GL), quality level.
void BM_BattleFrame(benchmark::State& state) {
    const bool gl = state.range(0) == 1;
    if (gl && !sharedWindow()) {
        state.SkipWithError("no display for the GL backend");
        return;
    }
    host::QualitySettings::setLevel(static_cast<int>(state.range(1)));
    auto game = battle(gl, true, state);
    if (!game) return;
    for (auto _ : state) game->run(1);
    const host::RenderStats& s = game->render().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["drawCalls2D"] = s.drawCalls2D;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["renderers"] = s.renderersDrawn;
    state.counters["particles"] = s.particles;
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"gl", "quality"})
    ->Args({0, 0})
    ->Args({0, 4})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
