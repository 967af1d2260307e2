#include <benchmark/benchmark.h>

#include <cmath>

#include "assets/GameAssets.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/LoopbackDevice.h"
#include "host/audio/NullDevice.h"
#include "host/audio/SoundLibrary.h"
#include "host/core/World.h"

namespace host {
namespace {

// Generating every clip of the game, as a scene's first use of each does.
void BM_GenerateAllClips(benchmark::State& state) {
    registerGameAssets();
    for (auto _ : state) {
        SoundLibrary library;
        for (const SoundLibrary::Recipe* recipe : SoundLibrary::recipes())
            benchmark::DoNotOptimize(library.clip(recipe->name));
    }
}
BENCHMARK(BM_GenerateAllClips)->Unit(benchmark::kMillisecond);

// One 60 Hz frame of a battle's sound: N moving looping engine sources and a few one-shots a
// frame, on the null device (headless) or mixed by OpenAL into memory (the real mixer's cost).
void BM_AudioFrame(benchmark::State& state) {
    const bool mix = state.range(1) != 0;
    World world;
    std::unique_ptr<AudioDevice> device;
    if (mix) device = LoopbackDevice::open();
    if (!device) device = std::make_unique<NullDevice>();
    world.addService<AudioSystem>(world, std::move(device));
    SoundLibrary library;
    const Ref<AudioClip> engine = library.clip("engine_loop");
    const Ref<AudioClip> shot = library.clip("shot_mg");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& tank = world.createObject("tank");
        auto& source = tank.addComponent<AudioSource>();
        source.setClip(engine);
        source.setLoop(true);
        source.setSpatialBlend(1);
        source.play();
        sources.push_back(&source);
    }
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const float t = 0.01f * static_cast<float>(frame + static_cast<int>(i));
            sources[i]->transform()->setPosition({20 * std::sin(t), 0, 20 * std::cos(t)});
        }
        if (!sources.empty()) sources[frame % sources.size()]->playOneShot(shot);
        world.tick(1.0f / 60);
        ++frame;
    }
}
BENCHMARK(BM_AudioFrame)->ArgsProduct({{1, 10, 40}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace host

BENCHMARK_MAIN();
