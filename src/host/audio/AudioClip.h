#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/core/Object.h"

namespace host {

// Mono PCM sound held in memory, as floats in -1..1. 16-bit input is converted on the way in;
// devices upload whichever sample format they support best.
class AudioClip final : public Object {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(std::string name, std::span<const std::int16_t> pcm16, int sampleRate);

    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }  // Hz
    std::size_t frameCount() const { return samples_.size(); }
    float length() const;  // s

    // Samples converted to 16-bit, clipped at full scale.
    std::vector<std::int16_t> toPcm16() const;

    // Process-unique id: devices key their uploaded buffers by it, never by address.
    std::uint64_t id() const { return id_; }

private:
    std::vector<float> samples_;
    int sampleRate_ = 44100;  // Hz, > 0
    std::uint64_t id_ = 0;
};

}  // namespace host
