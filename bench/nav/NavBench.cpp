// Navmesh bake (cold and from the cache) of a battle-sized scene, and DetourCrowd steps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "host/nav/NavCrowd.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshBuilder.h"
#include "host/nav/NavMeshCache.h"

namespace {

// 400 x 400 m of rolling terrain (2 m samples) with 150 boxes of 2..10 m at random headings.
host::NavGeometry battleScene() {
    host::NavGeometry g;
    const int samples = 201;
    std::vector<float> heights(samples * samples);
    for (int z = 0; z < samples; ++z)
        for (int x = 0; x < samples; ++x)
            heights[z * samples + x] = 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin(z * 0.13f);
    g.addHeightfield({-200, 0, -200}, samples, samples, {2.0f, 2.0f}, heights);
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> pos(-190.0f, 190.0f), size(1.0f, 5.0f), yaw(0.0f, 6.2831853f);
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 half(size(rng), 2.0f + size(rng), size(rng));
        g.addBox({pos(rng), half.y - 1.0f, pos(rng)}, half, glm::angleAxis(yaw(rng), glm::vec3(0, 1, 0)),
                 host::NavGeometry::Surface::Obstacle);
    }
    return g;
}

host::NavBakeSettings tankSettings() {
    host::NavBakeSettings s;
    s.cellSize = 0.5f;
    s.cellHeight = 0.2f;
    s.agentRadius = 1.0f;
    return s;
}

const host::NavGeometry& scene() {
    static const host::NavGeometry g = battleScene();
    return g;
}

void BM_BakeCold(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(host::NavMeshBuilder::bake(scene(), tankSettings()));
}
BENCHMARK(BM_BakeCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// What starting a battle pays: key the geometry, read and check the file, adopt the tile.
void BM_LoadFromCache(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("tb-navbench-" + std::to_string(::getpid()));
    const host::NavMeshCache cache(root);
    host::NavMeshCache::Outcome outcome{};
    cache.loadOrBake(scene(), tankSettings(), &outcome);
    for (auto _ : state) {
        auto mesh = cache.loadOrBake(scene(), tankSettings(), &outcome);
        if (outcome != host::NavMeshCache::Outcome::Hit) state.SkipWithError("cache missed");
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["tile_bytes"] = static_cast<double>(
        std::filesystem::file_size(cache.fileFor(host::NavMeshCache::key(scene(), tankSettings()))));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadFromCache)->Unit(benchmark::kMillisecond);

// Agents roam a 120 x 120 m battle area, each picking a new random goal on arrival.
void BM_CrowdUpdate(benchmark::State& state) {
    static const auto mesh = host::NavMeshBuilder::build(scene(), tankSettings());
    const int count = static_cast<int>(state.range(0));
    host::NavCrowd crowd(*mesh);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60.0f, 60.0f);
    const auto randomPoint = [&] { return *mesh->findNearestPoint({pos(rng), 0.0f, pos(rng)}); };
    host::NavAgentParams params;
    params.radius = 1.0f;
    params.speed = 6.0f;
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(crowd.add(randomPoint(), params));
        crowd.setDestination(ids.back(), randomPoint());
    }
    for (int i = 0; i < 60; ++i) crowd.update(1.0f / 30.0f);  // paths planned, agents moving
    for (auto _ : state) {
        crowd.update(1.0f / 30.0f);
        state.PauseTiming();
        for (int id : ids)
            if (!crowd.pathPending(id) && crowd.remainingDistance(id) < 1.0f) crowd.setDestination(id, randomPoint());
        state.ResumeTiming();
    }
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Share of agents under way at the end: the crowd was steering, not idling.
    int moving = 0;
    for (int id : ids) moving += glm::length(crowd.velocity(id)) > 0.5f ? 1 : 0;
    state.counters["moving"] = static_cast<double>(moving) / count;
}
BENCHMARK(BM_CrowdUpdate)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
