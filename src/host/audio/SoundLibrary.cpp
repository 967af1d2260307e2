#include "host/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include <fmt/format.h>

#include "host/audio/SoundSynth.h"
#include "host/content/AssetCache.h"
#include "host/core/AssetCatalog.h"

namespace host {

namespace {

// Registered recipes; a deque keeps each at its address while more are added.
std::deque<SoundLibrary::Recipe>& registered() {
    // Built at the first call, so recipes can be registered during static initialization in other
    // files.
    static std::deque<SoundLibrary::Recipe> list;
    return list;
}

std::uint64_t synthesized = 0;

std::size_t frameCountOf(const SoundLibrary::Recipe& r, int sampleRate) {
    return static_cast<std::size_t>(std::lround(r.length * static_cast<float>(sampleRate)));
}

std::vector<float> synthesize(const SoundLibrary::Recipe& r, int sampleRate) {
    ++synthesized;
    SoundSynth synth(r.length, sampleRate, r.seed, r.loop);
    r.generate(synth);
    return synth.take();
}

// Everything besides the code that shapes the samples; the code is covered by the version.
std::string cacheKey(const SoundLibrary::Recipe& r, int sampleRate) {
    return fmt::format("{}@{}Hz-{}s-seed{}{}", r.name, sampleRate, r.length, r.seed, r.loop ? "-loop" : "");
}

// The recipe's samples from the shared cache, made and stored there on a miss.
std::vector<float> cachedSamples(const SoundLibrary::Recipe& r, int sampleRate) {
    AssetCache* cache = AssetCache::shared();
    if (!cache) return synthesize(r, sampleRate);
    const std::string key = cacheKey(r, sampleRate);
    const std::size_t frames = frameCountOf(r, sampleRate);
    if (auto bytes = cache->load(key, r.version); bytes && bytes->size() == frames * sizeof(float)) {
        std::vector<float> samples(frames);
        std::memcpy(samples.data(), bytes->data(), bytes->size());
        return samples;
    }
    std::vector<float> samples = synthesize(r, sampleRate);
    cache->store(key, r.version,
                 std::span(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)));
    return samples;
}

}  // namespace

SoundLibrary::SoundLibrary(int sampleRate) : sampleRate_(sampleRate) {}

SoundLibrary& SoundLibrary::shared() {
    static SoundLibrary library;
    return library;
}

void SoundLibrary::add(Recipe recipe) {
    recipe.name = assetName("sounds", recipe.name);
    for (Recipe& r : registered()) {
        if (r.name == recipe.name) {
            // Assigning in place keeps pointers from recipe() and recipes() valid; they then show
            // the new recipe.
            r = std::move(recipe);
            return;
        }
    }
    registered().push_back(std::move(recipe));
}

std::vector<const SoundLibrary::Recipe*> SoundLibrary::recipes() {
    std::vector<const Recipe*> out;
    for (const Recipe& r : registered()) out.push_back(&r);
    return out;
}

const SoundLibrary::Recipe* SoundLibrary::recipe(std::string_view name) {
    const std::string full = assetName("sounds", name);
    for (const Recipe& r : registered())
        if (r.name == full) return &r;
    return nullptr;
}

Ref<AudioClip> SoundLibrary::clip(std::string_view name) {
    const std::string full = assetName("sounds", name);
    const auto it = clips_.find(full);
    if (it != clips_.end()) return Ref<AudioClip>(it->second.get());
    const Recipe* r = recipe(full);
    if (!r || !r->generate) return {};
    // The recipe stays at its address (see registered()); a later add() replaces it in place,
    // and the clip then plays the newer recipe, as a clip first read after it would.
    auto made = std::make_unique<AudioClip>(r->name, frameCountOf(*r, sampleRate_), sampleRate_,
                                            [r, rate = sampleRate_] { return cachedSamples(*r, rate); });
    Ref<AudioClip> ref(made.get());
    clips_.emplace(full, std::move(made));
    return ref;
}

std::unique_ptr<AudioClip> SoundLibrary::generate(std::string_view name, int sampleRate) {
    const Recipe* r = recipe(name);
    if (!r || !r->generate) return nullptr;
    return std::make_unique<AudioClip>(r->name, synthesize(*r, sampleRate), sampleRate);
}

std::uint64_t SoundLibrary::synthesizedCount() { return synthesized; }

}  // namespace host
