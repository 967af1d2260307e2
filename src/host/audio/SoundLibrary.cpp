/*
 * Keeps one process-wide list of sound recipes and, per library, the clips made from them. clip()
 * looks in its own map first and otherwise has generate() run the recipe on a fresh SoundSynth.
 * Names go through assetName() on the way in and on lookup, so both spellings meet at one key.
 */
#include "host/audio/SoundLibrary.h"

#include <algorithm>
#include <deque>

#include "host/audio/SoundSynth.h"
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
    std::unique_ptr<AudioClip> made = generate(full, sampleRate_);
    if (!made) return {};
    Ref<AudioClip> ref(made.get());
    // The map takes over ownership, but the clip keeps its address, so the ref made before stays
    // good.
    clips_.emplace(full, std::move(made));
    return ref;
}

std::unique_ptr<AudioClip> SoundLibrary::generate(std::string_view name, int sampleRate) {
    const Recipe* r = recipe(name);
    // A recipe without a generate function counts as an unknown name.
    if (!r || !r->generate) return nullptr;
    SoundSynth synth(r->length, sampleRate, r->seed, r->loop);
    r->generate(synth);
    return std::make_unique<AudioClip>(r->name, synth.take(), sampleRate);
}

}  // namespace host
