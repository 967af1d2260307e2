#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/audio/AudioClip.h"
#include "host/core/Ref.h"

namespace host {

// Every sound the game plays, generated in code from fixed recipes and seeds: the same name
// always gives the same samples. Clips are made at their first request and kept.
class SoundLibrary final {
public:
    struct Recipe {
        std::string_view name;
        float length;  // s
        bool loop;     // made to repeat without a seam
    };

    explicit SoundLibrary(int sampleRate = 44100);  // Hz of every clip

    // The library shared by a process's scenes and content loader.
    static SoundLibrary& shared();

    static std::span<const Recipe> recipes();
    static const Recipe* recipe(std::string_view name);  // null for an unknown name

    // The clip of that name; an empty ref for an unknown name.
    Ref<AudioClip> clip(std::string_view name);

    // A new clip, not kept; null for an unknown name.
    static std::unique_ptr<AudioClip> generate(std::string_view name, int sampleRate);

private:
    int sampleRate_ = 44100;  // Hz
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace host
