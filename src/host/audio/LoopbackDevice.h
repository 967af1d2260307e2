#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/audio/AlDevice.h"

namespace host {

// OpenAL Soft mixing into memory (ALC_SOFT_loopback) instead of a sound card: it renders only
// when asked, as fast as the machine allows, into interleaved stereo floats (left, right).
class LoopbackDevice final : public AlDevice {
public:
    // Null when the OpenAL library lacks the loopback extension.
    static std::unique_ptr<LoopbackDevice> open(int sampleRate = 44100);

    const char* kind() const override { return "loopback"; }
    int sampleRate() const { return sampleRate_; }  // Hz of the rendered output

    // Mixes the next frames (one frame = left and right sample) and returns them.
    std::vector<float> render(std::size_t frames);

    // Renders the step's worth of frames; kept in captured() while capturing is on.
    void advance(float seconds) override;
    void setCapturing(bool on) { capturing_ = on; }
    const std::vector<float>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }

private:
    LoopbackDevice(ALCdevice* device, ALCcontext* context, int sampleRate);

    int sampleRate_ = 44100;    // Hz
    double pendingFrames_ = 0;  // fraction of a frame not rendered yet
    bool capturing_ = false;
    std::vector<float> captured_;  // interleaved stereo
};

}  // namespace host
