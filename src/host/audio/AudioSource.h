#pragma once

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {

class AudioSystem;
template <class T>
class Reflector;

// Plays clips from its object's position: one main clip (play/stop, optionally looping) and
// any number of overlapping one-shots. Disabling the source stops everything it plays.
class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    const Ref<AudioClip>& clip() const { return clip_; }
    void setClip(Ref<AudioClip> clip);  // stops the main clip when it changes
    float volume() const { return math::clamp01(volume_); }
    void setVolume(float volume) { volume_ = volume; }
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    float spatialBlend() const { return math::clamp01(spatialBlend_); }
    void setSpatialBlend(float blend) { spatialBlend_ = blend; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float minDistance() const { return minDistance_; }
    void setMinDistance(float distance) { minDistance_ = distance; }
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance) { maxDistance_ = distance; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Fields in content files: clip (a sound name), volume, pitch, spatialBlend, loop,
    // playOnAwake, minDistance, maxDistance.
    static void reflect(Reflector<AudioSource>& r);

    // Starts the main clip from its beginning (again, if it was playing). Does nothing while the
    // source is disabled, without a clip or without an audio system in its world.
    void play();
    // Plays the clip once on top of whatever plays, at volume * volumeScale.
    void playOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
    // Stops the main clip and the one-shots.
    void stop();
    // The main clip or a one-shot is sounding.
    bool isPlaying() const;
    // "Play" and "Stop" by name, so a button's onClick in a content file can sound a source.
    const MethodTable& methods() const override;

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

    // Loaded straight from content files, so the getters apply the limits.
    Ref<AudioClip> clip_;
    float volume_ = 1;        // linear, 0..1
    float pitch_ = 1;         // playback rate factor; devices clamp it
    float spatialBlend_ = 0;  // 0 = flat .. 1 = fully positional
    bool loop_ = false;
    float minDistance_ = 1;    // world units: full volume up to here
    float maxDistance_ = 500;  // world units: no further attenuation beyond
    bool playOnAwake_ = true;
    VoiceId voice_ = 0;
    AudioSystem* voiceOwner_ = nullptr;  // the system whose device made voice_
};

}  // namespace host
