#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/core/Ref.h"

namespace host {

class SoundSynth;

// Sounds by name ("sounds/shot_cannon"; "shot_cannon" means the same), synthesized in code from
// recipes the game registers at start-up, each with a fixed seed: the same name always gives the
// same samples. Clips are made at their first request and kept; their samples are synthesized
// (or read from the shared AssetCache) only when a device first needs them, so a run on the null
// device synthesizes nothing.
class SoundLibrary final {
public:
    struct Recipe {
        std::string name;
        float length;                               // s
        bool loop;                                  // made to repeat without a seam
        std::uint32_t seed;                         // of the synthesizer's noise
        std::function<void(SoundSynth&)> generate;  // writes the sound into the synthesizer
        std::uint32_t version = 1;                  // bumped when generate's output changes
    };

    // Registers (or replaces) the recipe of a name.
    static void add(Recipe recipe);

    explicit SoundLibrary(int sampleRate = 44100);  // Hz of every clip

    // The library shared by a process's scenes and content loader.
    static SoundLibrary& shared();

    static std::vector<const Recipe*> recipes();
    static const Recipe* recipe(std::string_view name);  // null for a name nobody registered

    // The clip of that name; an empty ref for an unknown name.
    Ref<AudioClip> clip(std::string_view name);

    // A new clip, not kept, its samples synthesized now; null for an unknown name.
    static std::unique_ptr<AudioClip> generate(std::string_view name, int sampleRate);

    // How many times this process ran a recipe's synthesizer.
    static std::uint64_t synthesizedCount();

private:
    int sampleRate_ = 44100;  // Hz
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace host
