/*
 * Builds a mono track by adding tones and noise bursts into a sample array and then shaping the
 * whole of it. Both kinds of add() compute a sample, scale it by envelope() and pass it to
 * accumulate(), which handles looping. Filters, normalize() and fadeEdges() rewrite the track in
 * place, so they affect what was added before them and not what comes later. Noise draws on one
 * running state, so the order of calls is part of the result.
 */
#include "host/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
constexpr double kTau = 6.283185307179586;

// Gives the share of the gap to the input that the filter closes per sample: 1000 Hz at 44100 Hz
// gives about 0.133, and higher cut-offs come nearer to 1.
float onePoleCoefficient(float cutoff, int sampleRate) {
    return 1.0f - static_cast<float>(std::exp(-kTau * cutoff / sampleRate));
}
}  // namespace

// The length is rounded to whole samples. A seed of 0 becomes 1 because xorshift would stay at 0
// for good.
SoundSynth::SoundSynth(float seconds, int sampleRate, std::uint32_t seed, bool loop)
    : samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f),
      sampleRate_(sampleRate),
      state_(seed ? seed : 1),
      loop_(loop) {}

float SoundSynth::wave(Wave wave, double phase) {
    // Keeps the fraction of the cycle, also for negative phases: 2.25 becomes 0.25 and -0.25
    // becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTau * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * p - 1);
    }
    return 0;
}

float SoundSynth::nextNoise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1..1; a state of 2147483648 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// Attack, decay and release multiply. With length 1, attack 0.1, decay 0.5 and release 0.2, t =
// 0.05 gives 0.5, t = 0.6 gives exp(-1) = 0.37, and t = 0.9 gives exp(-1.6) * 0.5 = 0.10.
float SoundSynth::envelope(float t, float length, float attack, float decay, float release) const {
    if (t < 0 || t >= length) return 0;
    float e = attack > 0 && t < attack ? t / attack : 1.0f;
    if (decay > 0) e *= std::exp(-std::max(t - attack, 0.0f) / decay);
    const float left = length - t;
    if (release > 0 && left < release) e *= left / release;
    return e;
}

void SoundSynth::accumulate(std::ptrdiff_t frame, float value) {
    const auto size = static_cast<std::ptrdiff_t>(samples_.size());
    if (size == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: with 100
    // samples, frame 103 lands on 3 and frame -1 on 99. Without looping, frames outside the track
    // are dropped.
    if (loop_) frame = ((frame % size) + size) % size;
    if (frame >= 0 && frame < size) samples_[static_cast<std::size_t>(frame)] += value;
}

void SoundSynth::add(const Tone& tone) {
    const auto first = static_cast<std::ptrdiff_t>(std::lround(tone.start * sampleRate_));
    const auto count = static_cast<std::ptrdiff_t>(std::lround(tone.length * sampleRate_));
    // Both frequencies must be above 0 for the logarithm. The glide is even in pitch: from 440 to
    // 880 Hz it passes 622 Hz halfway. Equal ends give a ratio of 0, a steady tone.
    const double ratio = std::log(static_cast<double>(tone.to) / tone.from);
    double phase = tone.phase;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate_;
        const double frequency = tone.from * std::exp(ratio * t / tone.length);
        accumulate(first + i, tone.amplitude * wave(tone.wave, phase) *
                                  envelope(t, tone.length, tone.attack, tone.decay, tone.release));
        // Phase is summed step by step, so the wave stays continuous while its frequency changes.
        phase += frequency / sampleRate_;
    }
}

void SoundSynth::add(const Noise& noise) {
    const auto first = static_cast<std::ptrdiff_t>(std::lround(noise.start * sampleRate_));
    const auto count = static_cast<std::ptrdiff_t>(std::lround(noise.length * sampleRate_));
    const double ratio = std::log(static_cast<double>(noise.to) / noise.from);
    float low = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate_;
        const auto cutoff = static_cast<float>(noise.from * std::exp(ratio * t / noise.length));
        // The low-pass starts from 0 for each burst, while the noise goes on from where the last
        // burst left it.
        low += onePoleCoefficient(cutoff, sampleRate_) * (nextNoise() - low);
        accumulate(first + i,
                   noise.amplitude * low * envelope(t, noise.length, noise.attack, noise.decay, noise.release));
    }
}

void SoundSynth::add(const SoundSynth& other, float gain) {
    // The shorter track sets the limit; nothing wraps around, even in a loop.
    const std::size_t n = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < n; ++i) samples_[i] += gain * other.samples_[i];
}

template <class Filter>
void SoundSynth::filter(Filter step) {
    // A loop is filtered twice round: the second pass starts from the state the end left, so
    // the seam sees the same history as every other sample.
    float state = 0;
    if (loop_)
        for (float s : samples_) step(state, s);
    for (float& s : samples_) s = step(state, s);
}

void SoundSynth::lowPass(float cutoff) {
    const float a = onePoleCoefficient(cutoff, sampleRate_);
    filter([a](float& low, float x) { return low += a * (x - low); });
}

void SoundSynth::highPass(float cutoff) {
    const float a = onePoleCoefficient(cutoff, sampleRate_);
    filter([a](float& low, float x) {
        low += a * (x - low);
        // What the low-pass follows is taken away, which leaves the fast changes.
        return x - low;
    });
}

void SoundSynth::normalize(float peak) {
    float largest = 0;
    for (float s : samples_) largest = std::max(largest, std::abs(s));
    // A silent track stays silent instead of being divided by 0.
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : samples_) s *= scale;
}

void SoundSynth::fadeEdges(float seconds) {
    // Each fade covers at most half the track, so the two do not overlap. The first and last
    // samples become 0.
    const auto n = std::min(static_cast<std::size_t>(seconds * sampleRate_), samples_.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

}  // namespace host
