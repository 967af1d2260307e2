#include "settings/SoundEffects.h"

#include <string>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Log.h"
#include "state/GameSettings.h"

void SoundEffects::playSoundInspector(const host::Ref<host::AudioClip>& clip) {
    host::log::info("play sound {}", clip ? clip->name() : std::string("(none)"));
    if (audiosource && clip) audiosource->playOneShot(clip);
}

void SoundEffects::setVolume(float volume) { host::AudioSystem::setGlobalVolume(volume); }

void SoundEffects::setMusic(float value) {
    if (BackgroundMusic) BackgroundMusic->setVolume(value);
}

void SoundEffects::mute(bool /*state*/) {}

void SoundEffects::silence(bool on) {
    silenced_ = on;
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    if (on)
        setVolume(0.0f);
    else if (settings)
        setVolume(settings->audioVolume());
}

void SoundEffects::applyStored() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    if (!settings) return;
    const float volume = settings->audioVolume();
    const float music = settings->musicVolume();
    // Only a change: the loading page fades the listener volume on its own meanwhile.
    if (volume != appliedVolume_) {
        appliedVolume_ = volume;
        setVolume(silenced_ ? 0.0f : volume);
    }
    if (music != appliedMusic_) {
        appliedMusic_ = music;
        setMusic(music);
    }
}

void SoundEffects::OnCreate() {
    audiosource = getComponent<host::AudioSource>();
    if (instance_) host::log::error("Multiple instances of SoundEffects!");
    instance_ = this;
    applyStored();
}

void SoundEffects::OnUpdate() { applyStored(); }

void SoundEffects::reflect(host::Reflector<SoundEffects>& r) {
    r.field("BackgroundMusic", &SoundEffects::BackgroundMusic)
        .field("checkPointSound", &SoundEffects::checkPointSound)
        .field("deathSound", &SoundEffects::deathSound)
        .field("winSound", &SoundEffects::winSound)
        .field("pauseSound", &SoundEffects::pauseSound)
        .field("buttonClick", &SoundEffects::buttonClick)
        .field("buttonClickFail", &SoundEffects::buttonClickFail)
        .field("tankBuySound", &SoundEffects::tankBuySound);
}
