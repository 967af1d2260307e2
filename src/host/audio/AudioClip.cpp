/*
 * Builds mono clips from floats, 16-bit samples or a length plus a Maker, and converts them back
 * to 16-bit. The other constructors delegate to the first, which checks the rate and draws the id;
 * a clip with a Maker holds no samples until samples() calls make().
 */
#include "host/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace host {

namespace {
std::uint64_t nextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), frameCount_(samples_.size()), sampleRate_(sampleRate), id_(nextClipId()) {
    if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    setName(std::move(name));
}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> pcm16, int sampleRate)
    : AudioClip(std::move(name), std::vector<float>(pcm16.size()), sampleRate) {
    std::transform(pcm16.begin(), pcm16.end(), samples_.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
}

AudioClip::AudioClip(std::string name, std::size_t frameCount, int sampleRate, Maker maker)
    : AudioClip(std::move(name), std::vector<float>{}, sampleRate) {
    frameCount_ = frameCount;
    maker_ = std::move(maker);
}

void AudioClip::make() const {
    const Maker maker = std::move(maker_);
    // A moved-from std::function has an unspecified value, so it is emptied by hand; otherwise
    // samples() could call make() again.
    maker_ = nullptr;
    samples_ = maker();
    samples_.resize(frameCount_, 0.0f);  // the length told up front is the one devices saw
}

float AudioClip::length() const { return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_); }

std::vector<std::int16_t> AudioClip::toPcm16() const {
    const std::vector<float>& in = samples();
    std::vector<std::int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](float s) {
        // Clamping comes first so that loud samples cannot overflow: 1.5 gives 32767, and -1 gives
        // -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace host
