#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
}

// The scene's sound player: owns the background music and applies the stored volumes.
class SoundEffects final : public host::Behaviour {
public:
    host::Ref<host::AudioSource> BackgroundMusic;
    host::Ref<host::AudioSource> audiosource;  // the one-shot player on this object

    // The most recently created sound player; null once its scene is gone.
    static SoundEffects* instance() { return instance_.get(); }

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
    static inline host::Ref<SoundEffects> instance_;
};
