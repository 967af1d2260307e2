#include "settings/SoundEffects.h"

#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Log.h"
#include "state/GameSettings.h"

void SoundEffects::setVolume(float volume) { host::AudioSystem::setGlobalVolume(volume); }

void SoundEffects::setMusic(float value) {
    if (BackgroundMusic) BackgroundMusic->setVolume(value);
}

void SoundEffects::mute(bool /*state*/) {}

void SoundEffects::OnCreate() {
    audiosource = getComponent<host::AudioSource>();
    if (instance_) host::log::error("Multiple instances of SoundEffects!");
    instance_ = this;
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        setVolume(settings->audioVolume());
        setMusic(settings->musicVolume());
    }
}

void SoundEffects::reflect(host::Reflector<SoundEffects>& r) {
    r.field("BackgroundMusic", &SoundEffects::BackgroundMusic);
}
