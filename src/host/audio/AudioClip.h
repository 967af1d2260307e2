#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/core/Object.h"

namespace host {

// Mono PCM sound held in memory, as floats in -1..1. 16-bit input is converted on the way in;
// devices upload whichever sample format they support best. A clip may be made of its length
// alone and its samples at their first read: a device that only needs the length (the null one)
// then never pays for them.
class AudioClip final : public Object {
public:
    using Maker = std::function<std::vector<float>()>;  // returns frameCount samples

    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(std::string name, std::span<const std::int16_t> pcm16, int sampleRate);
    AudioClip(std::string name, std::size_t frameCount, int sampleRate, Maker maker);

    const std::vector<float>& samples() const {
        if (maker_) make();
        return samples_;
    }
    int sampleRate() const { return sampleRate_; }  // Hz
    std::size_t frameCount() const { return frameCount_; }
    bool samplesMade() const { return !maker_; }
    float length() const;  // s

    // Samples converted to 16-bit, clipped at full scale.
    std::vector<std::int16_t> toPcm16() const;

    // Process-unique id: devices key their uploaded buffers by it, never by address.
    std::uint64_t id() const { return id_; }

private:
    void make() const;

    mutable std::vector<float> samples_;
    mutable Maker maker_;
    std::size_t frameCount_ = 0;
    int sampleRate_ = 44100;  // Hz, > 0
    std::uint64_t id_ = 0;
};

}  // namespace host
