/*
 * Queues the names of all registered sounds and textures once, then each step call works through
 * the queue in order until its time budget is spent.
 */
#include "assets/AssetWarmup.h"

#include <chrono>

#include "host/audio/SoundLibrary.h"
#include "host/render/TextureLibrary.h"

AssetWarmup::AssetWarmup() {
    // Sounds first: the intro and the menu play them before the menu's pictures are drawn.
    for (const host::SoundLibrary::Recipe* recipe : host::SoundLibrary::recipes()) pending_.push_back(recipe->name);
    for (const std::string& name : host::TextureLibrary::names()) pending_.push_back(name);
}

bool AssetWarmup::step(double budget) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(budget);
    // The clock is checked only after an asset, so a zero budget still makes progress and one slow
    // asset can overrun the budget.
    do {
        if (done()) break;
        const std::string& name = pending_[next_++];
        if (host::SoundLibrary::recipe(name)) {
            if (const host::Ref<host::AudioClip> clip = host::SoundLibrary::shared().clip(name)) clip->samples();
        } else if (const auto texture = host::TextureLibrary::get(name)) {
            texture->pixels();
        }
    } while (Clock::now() < until);
    return done();
}
