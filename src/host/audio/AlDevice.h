#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

#include "host/audio/AudioDevice.h"

namespace host {

// The OpenAL side shared by the real and the loopback device: one context on one ALC device.
// Every call makes the context current first, so several devices can live in one process.
class AlDevice : public AudioDevice {
public:
    ~AlDevice() override;

    AudioBufferId createBuffer(const AudioClip& clip) override;
    void destroyBuffer(AudioBufferId buffer) override;
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void setVoiceBuffer(VoiceId voice, AudioBufferId buffer) override;
    void setVoice(VoiceId voice, const VoiceSettings& settings) override;
    void play(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setListener(Vec3 position, Vec3 forward, Vec3 up) override;
    void setListenerGain(float gain) override;
    float listenerGain() const override { return listenerGain_; }

protected:
    // Takes ownership of both; the context belongs to the device.
    AlDevice(ALCdevice* device, ALCcontext* context);
    ALCdevice* alcDevice() const { return device_; }
    void bind() const;

private:
    struct Voice {
        ALuint positional = 0;  // always there
        ALuint flat = 0;        // only once a blend between 0 and 1 was asked for
        ALuint buffer = 0;
        VoiceSettings settings;
    };

    void apply(Voice& voice);
    void addFlatChannel(Voice& voice);
    static void applyCommon(ALuint source, const VoiceSettings& settings);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool floatBuffers_ = false;
    float listenerGain_ = 1;
    VoiceId nextVoice_ = 1;
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace host
