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
// applies the stored volumes when its scene starts. Each scene has its own.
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

    static void reflect(host::Reflector<SoundEffects>& r);

    // On creation: takes over as the shared player and applies the stored volumes.
    void OnCreate() override;

private:
    static inline host::PerWorld<SoundEffects> instance_;
};
