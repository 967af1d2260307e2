/*
 * Plays a clip once; a true audioStatus() silences it, and without a settings instance the source
 * keeps its own volume.
 */
#include "hud/FeedbackSound.h"

#include "host/audio/AudioSource.h"
#include "state/GameSettings.h"

void FeedbackSound::play(host::AudioSource* source, const host::Ref<host::AudioClip>& clip) {
    if (!source || !clip) return;
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        if (settings->audioStatus()) return;
        source->setVolume(settings->audioVolume());
    }
    source->playOneShot(clip);
}
