/*
 * Mixes OpenAL voices into memory and turns elapsed time into rendered frames. open() gets a
 * loopback device and a context and hands both to the AlDevice base. advance() converts seconds
 * into whole frames and asks render() for them, so the voices move on by exactly the audio that
 * was pulled out.
 */
#include "host/audio/LoopbackDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <cmath>

namespace host {

LoopbackDevice::LoopbackDevice(ALCdevice* device, ALCcontext* context, int sampleRate)
    : AlDevice(device, context), sampleRate_(sampleRate) {}

std::unique_ptr<LoopbackDevice> LoopbackDevice::open(int sampleRate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return nullptr;
    // Float output is not dithered; no limiter and no HRTF keep gains and panning linear, so
    // what is rendered can be measured.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = nullptr;
    // An unsupported format leaves the context null, so it takes the same cleanup path as a failed
    // creation.
    if (alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        context = alcCreateContext(device, attributes);
    if (!context) {
        // No LoopbackDevice exists yet to own the device, so it has to be closed here.
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<LoopbackDevice>(new LoopbackDevice(device, context, sampleRate));
}

std::vector<float> LoopbackDevice::render(std::size_t frames) {
    // Two floats per frame: 441 frames give 882 values.
    std::vector<float> out(frames * 2);
    if (frames == 0) return out;
    bind();
    alcRenderSamplesSOFT(alcDevice(), out.data(), static_cast<ALCsizei>(frames));
    return out;
}

void LoopbackDevice::advance(float seconds) {
    if (seconds <= 0) return;
    // The fraction is carried over so that short steps do not lose time. At 44100 Hz a step of
    // 0.001 s is 44.1 frames: 44 are rendered and 0.1 waits, and ten such steps give 441 frames,
    // not 440.
    pendingFrames_ += static_cast<double>(seconds) * sampleRate_;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    // Rendered even when nothing is captured, because rendering is what moves the voices forward.
    const std::vector<float> block = render(static_cast<std::size_t>(whole));
    if (capturing_) captured_.insert(captured_.end(), block.begin(), block.end());
}

}  // namespace host
