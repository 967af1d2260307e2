/*
 * Registers the listener with its world's audio system while enabled. Without a system both calls
 * do nothing, and a system created later collects the enabled listeners itself.
 */
#include "host/audio/AudioListener.h"

#include "host/audio/AudioSystem.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"

namespace host {

AudioSystem* AudioListener::system() const {
    return sceneObject() ? sceneObject()->world().service<AudioSystem>() : nullptr;
}

void AudioListener::OnEnable() {
    if (AudioSystem* audio = system()) audio->addListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = system()) audio->removeListener(*this);
}

}  // namespace host
