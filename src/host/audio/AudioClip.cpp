/*
 * Holds a sound as float samples and converts to and from 16-bit PCM at its edges. Both
 * constructors end in the float one, which checks the rate and draws the id.
 */
#include "host/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace host {

namespace {
// Counts before returning, so the first clip gets 1 and 0 is never handed out.
std::uint64_t nextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(sampleRate), id_(nextClipId()) {
    if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    setName(std::move(name));
}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> pcm16, int sampleRate)
    : AudioClip(std::move(name), std::vector<float>(pcm16.size()), sampleRate) {
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    std::transform(pcm16.begin(), pcm16.end(), samples_.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

std::vector<std::int16_t> AudioClip::toPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        // Scaling by 32767 keeps +1 within 16 bits. 0.5 becomes 16384, and an input of -32768
        // comes back as -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace host
