#pragma once

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {

class AudioSystem;

// Plays clips from its object's position: one main clip (play/stop, optionally looping) and
// any number of overlapping one-shots. Disabling the source stops everything it plays.
class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    const Ref<AudioClip>& clip() const { return clip_; }
    void setClip(Ref<AudioClip> clip);  // stops the main clip when it changes
    float volume() const { return settings_.gain; }
    void setVolume(float volume) { settings_.gain = math::clamp01(volume); }
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch) { settings_.pitch = pitch; }
    float spatialBlend() const { return settings_.spatialBlend; }
    void setSpatialBlend(float blend) { settings_.spatialBlend = math::clamp01(blend); }
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop) { settings_.loop = loop; }
    float minDistance() const { return settings_.minDistance; }
    void setMinDistance(float distance) { settings_.minDistance = distance; }
    float maxDistance() const { return settings_.maxDistance; }
    void setMaxDistance(float distance) { settings_.maxDistance = distance; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the main clip from its beginning (again, if it was playing). Does nothing while the
    // source is disabled, without a clip or without an audio system in its world.
    void play();
    // Plays the clip once on top of whatever plays, at volume * volumeScale.
    void playOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
    // Stops the main clip and the one-shots.
    void stop();
    // The main clip or a one-shot is sounding.
    bool isPlaying() const;

    // The settings the voices get now: this source's values at its object's world position.
    VoiceSettings voiceSettings() const;
    // Called by the audio system each frame to move the main voice along.
    void sync();

    // When enabled: registers with the audio system and plays if playOnAwake.
    void OnEnable() override;
    // When disabled: stops and leaves the audio system.
    void OnDisable() override;
    // When destroyed: frees the voice.
    void OnDestroy() override;

private:
    AudioSystem* system() const;
    void releaseVoice();

    Ref<AudioClip> clip_;
    VoiceSettings settings_;  // position is filled from the transform
    bool playOnAwake_ = true;
    VoiceId voice_ = 0;
    AudioSystem* voiceOwner_ = nullptr;  // the system whose device made voice_
};

}  // namespace host
