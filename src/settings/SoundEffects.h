#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace host {
class AudioClip;
class AudioSource;
}  // namespace host

// The scene's sound player: plays the one-shot interface sounds, owns the background music and
// applies the stored volumes: when its scene starts and whenever the stored ones change (the
// settings store only stores them). Each scene has its own.
class SoundEffects final : public host::Behaviour {
public:
    host::Ref<host::AudioSource> BackgroundMusic;
    host::Ref<host::AudioSource> audiosource;  // the one-shot player on this object
    host::Ref<host::AudioClip> checkPointSound;
    host::Ref<host::AudioClip> deathSound;
    host::Ref<host::AudioClip> winSound;
    host::Ref<host::AudioClip> pauseSound;
    host::Ref<host::AudioClip> buttonClick;
    host::Ref<host::AudioClip> buttonClickFail;  // a refused action
    host::Ref<host::AudioClip> tankBuySound;     // a purchase went through

    // The most recently created sound player; null once its scene is gone.
    static SoundEffects* instance() { return instance_.get(); }

    // Logs the clip and plays it once on top of whatever plays.
    void playSoundInspector(const host::Ref<host::AudioClip>& clip);
    // The global listener volume, 0..1.
    static void setVolume(float volume);
    // The background music's volume, 0..1.
    void setMusic(float value);
    // Nothing: muting is done by setting the volumes to 0.
    static void mute(bool state);
    // Silences every sound while on (the battle is paused); off brings the stored volume back.
    static void silence(bool on);
    static bool silenced() { return silenced_; }

    static void reflect(host::Reflector<SoundEffects>& r);

    // On creation: takes over as the shared player and applies the stored volumes.
    void OnCreate() override;
    // Every frame, also while game time is frozen: stored volumes that changed are applied.
    void OnUpdate() override;

private:
    void applyStored();

    static inline host::PerWorld<SoundEffects> instance_;
    static inline bool silenced_ = false;
    float appliedVolume_ = -1.0f;  // the stored volumes last applied, 0..1
    float appliedMusic_ = -1.0f;
};
