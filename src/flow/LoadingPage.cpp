#include "flow/LoadingPage.h"

#include "flow/SceneLoader.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Clock.h"
#include "host/core/Math.h"
#include "host/platform/Trace.h"
#include "state/GameSettings.h"

namespace Quorvan::UI {

void LoadingPage::OnEnable() {
    host::trace::emit("loading_page", {{"scene", SceneLoader::async ? SceneLoader::async.sceneName() : std::string()}});
    startRoutine(fadeOut());
}

host::Routine LoadingPage::fadeOut() {
    while (host::AudioSystem::globalVolume() > kSilentVolume) {
        const float volume = host::AudioSystem::globalVolume();
        host::AudioSystem::setGlobalVolume(host::math::lerp(volume, 0.0f, kFadeFactor));
        // One frame's worth of game time: a frozen battle still moves on by a frame.
        co_await host::WaitSeconds{host::Time::deltaTime()};
    }
    host::AudioSystem::setGlobalVolume(0);
}

void LoadingPage::OnUpdate() {
    if (!SceneLoader::async) return;
    if (tankSlider) tankSlider->setValue(SceneLoader::async.progress());
    if (SceneLoader::async.failed() && !SceneLoader::async.cancelled()) {
        // The scene could not be read (the log says why): back to the running one, with sound.
        restoreVolume();
        hide();
    }
}

void LoadingPage::restoreVolume() {
    if (GameSettings* settings = GameSettings::instance()) host::AudioSystem::setGlobalVolume(settings->audioVolume());
}

void LoadingPage::OnDestroy() { restoreVolume(); }

void LoadingPage::reflect(host::Reflector<LoadingPage>& r) {
    r.base<AbstractUIScript>().field("tankSlider", &LoadingPage::tankSlider);
}

}  // namespace Quorvan::UI
