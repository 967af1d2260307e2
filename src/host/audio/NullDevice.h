#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioDevice.h"

namespace host {

// A device without output that keeps a record of every play, for headless runs and tests.
// Its clock moves only by advance(); a voice stops once its clip has run out at its pitch.
class NullDevice final : public AudioDevice {
public:
    struct PlayRecord {
        std::string clip;  // clip name; empty when the voice had no buffer
        float volume = 1;  // the voice's gain
        float pitch = 1;
        float spatialBlend = 0;
        Vec3 position{0, 0, 0};  // world
        bool loop = false;
        float listenerGain = 1;  // the global volume at that moment
        double time = 0;         // s of device time
    };

    const char* kind() const override { return "null"; }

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
    void advance(float seconds) override;

    static constexpr std::size_t kKeptPlays = 4096;  // at least this many of the newest plays are kept

    const std::vector<PlayRecord>& plays() const { return plays_; }  // oldest first
    void clearPlays() { plays_.clear(); }
    double time() const { return time_; }  // s
    std::size_t voiceCount() const { return voices_.size(); }
    std::size_t bufferCount() const { return buffers_.size(); }
    const VoiceSettings* voiceSettings(VoiceId voice) const;  // null for an unknown voice
    Vec3 listenerPosition() const { return listenerPosition_; }
    Vec3 listenerForward() const { return listenerForward_; }

private:
    struct Buffer {
        std::string name;
        float length = 0;  // s
    };
    struct Voice {
        AudioBufferId buffer = 0;
        VoiceSettings settings;
        bool playing = false;
        float cursor = 0;  // s into the clip
    };

    std::unordered_map<AudioBufferId, Buffer> buffers_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
    AudioBufferId nextBuffer_ = 1;
    VoiceId nextVoice_ = 1;
    double time_ = 0;
    float listenerGain_ = 1;
    Vec3 listenerPosition_{0, 0, 0};
    Vec3 listenerForward_ = math::kForward;
};

}  // namespace host
