/*
 * Produces and measures sound for the audio tests: it makes sine waves, takes one channel out of
 * interleaved stereo, and gives a buffer's RMS level or its strength at a chosen frequency. The
 * peak search runs that single-frequency measurement over the whole buffer again for each
 * candidate, so its cost is the sample count times the width of the range.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Small measurements over rendered sound for the audio tests.
namespace audio_test {

inline std::vector<float> channel(const std::vector<float>& interleaved, std::size_t index) {
    std::vector<float> out;
    out.reserve(interleaved.size() / 2);
    for (std::size_t i = index; i < interleaved.size(); i += 2) out.push_back(interleaved[i]);
    return out;
}

inline double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Magnitude of one DFT bin at an arbitrary frequency (Goertzel).
inline double magnitudeAt(const std::vector<float>& samples, double sampleRate, double frequency) {
    const double w = 2 * M_PI * frequency / sampleRate;
    const double k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : samples) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Not divided by the sample count: a sine of amplitude A that fits the buffer in whole periods
    // gives about A * N / 2 over N samples.
    return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2);
}

// The strongest frequency in [low, high], searched in 1 Hz steps.
inline double peakFrequency(const std::vector<float>& samples, double sampleRate, double low, double high) {
    // Starting at -1 lets the first candidate win even over silence, where each magnitude is 0; on
    // a tie the lower frequency stays.
    double best = low, bestMagnitude = -1;
    for (double f = low; f <= high; f += 1) {
        const double m = magnitudeAt(samples, sampleRate, f);
        if (m > bestMagnitude) {
            bestMagnitude = m;
            best = f;
        }
    }
    return best;
}

inline std::vector<float> sine(double frequency, double seconds, int sampleRate, float amplitude) {
    std::vector<float> out(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * frequency * i / sampleRate));
    return out;
}

}  // namespace audio_test
