#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// Deterministic building blocks for procedural sounds: oscillators, noise from the synth's own
// seed, envelopes and filters over one mono track. Times in s, frequencies in Hz.
// Loops are made seamless by adding in wrap-around (a tail past the end continues at the start)
// and filtering circularly, so the last sample leads into the first like any other pair.
class SoundSynth final {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // A tone whose frequency glides exponentially from `from` to `to`.
    struct Tone {
        float start = 0;      // s into the track
        float length = 0.1f;  // s, after which the tone is silent
        float from = 440;     // Hz
        float to = 440;       // Hz
        float amplitude = 0.5f;
        Wave wave = Wave::Sine;
        float attack = 0.002f;  // s of linear rise
        float decay = 0;        // s time constant of the exponential fall; 0 = sustained
        float release = 0.01f;  // s of linear fade before the end of the tone
        double phase = 0;       // cycles at the start
    };

    // A burst of white noise through a low-pass whose cut-off glides from `from` to `to`.
    struct Noise {
        float start = 0;      // s
        float length = 0.1f;  // s
        float from = 8000;    // Hz, cut-off at the start
        float to = 8000;      // Hz, cut-off at the end
        float amplitude = 0.5f;
        float attack = 0.001f;   // s
        float decay = 0;         // s time constant; 0 = sustained
        float release = 0.005f;  // s
    };

    SoundSynth(float seconds, int sampleRate, std::uint32_t seed, bool loop);

    void add(const Tone& tone);
    void add(const Noise& noise);
    void add(const SoundSynth& other, float gain = 1);  // same length and rate

    void lowPass(float cutoff);   // Hz, one pole
    void highPass(float cutoff);  // Hz, one pole
    void normalize(float peak);   // scales so the largest magnitude is peak
    // Linear fades in and out so a one-shot starts and ends at rest.
    void fadeEdges(float seconds);

    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::vector<float> take() { return std::move(samples_); }

    static float wave(Wave wave, double phase);  // phase in cycles

private:
    float envelope(float t, float length, float attack, float decay, float release) const;
    float nextNoise();  // -1..1
    void accumulate(std::ptrdiff_t frame, float value);
    template <class Filter>
    void filter(Filter step);

    std::vector<float> samples_;
    int sampleRate_ = 44100;   // Hz
    std::uint32_t state_ = 1;  // xorshift state, never 0
    bool loop_ = false;
};

}  // namespace host
