/*
 * Keeps three things in step: the held pause in paused_, the gamePause flag in GameControl, and
 * the game time scale. Pause and Continue change all three together with the sounds, while
 * TimeScale and onPausePanel fold paused_ into the flag so neither can end a held pause. Losing
 * window focus leads to Pause through a listener that lives from OnStart to OnDestroy.
 */
#include "flow/GamePauseSetting.h"

#include "flow/MouseLock.h"
#include "host/core/Clock.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "settings/ButtonSounds.h"
#include "settings/SoundEffects.h"
#include "state/GameControl.h"
#include "state/SceneWarnings.h"

GamePauseSetting& GamePauseSetting::instance() {
    if (!instance_) instance_ = &host::World::current().createBare<GamePauseSetting>();
    return *instance_;
}

// Asks without creating: unlike instance(), it leaves the slot empty when nothing is registered.
bool GamePauseSetting::battlePaused() { return instance_ && instance_->paused_; }

void GamePauseSetting::TimeScale(float scale) {
    // Written as a negated comparison so that NaN also counts as paused. While the battle is held,
    // TimeScale(1) leaves the flag true and returns before touching the clock, but TimeScale(0)
    // still goes through.
    GameControl::Instance().gamePause = !(scale > 0) || paused_;
    if (scale > 0 && paused_) return;
    host::Time::setTimeScale(scale);
}

void GamePauseSetting::onPausePanel() {
    ButtonSounds::click();
    if (!gamePausePanel) {
        SceneWarnings::missing(*this, "gamePausePanel");
        return;
    }
    gamePausePanel->setActive(!gamePausePanel->activeSelf());
    // Closing the panel during a held pause keeps the flag true, as paused_ is still set.
    GameControl::Instance().gamePause = gamePausePanel->activeSelf() || paused_;
}

void GamePauseSetting::Pause() {
    // A battle that has ended is frozen already and shows its result page, which stays alone.
    if (paused_ || GameControl::Instance().gamePause) return;
    // The key that continued the battle this frame does not pause it again.
    if (host::Time::frameCount() == continuedFrame_) return;
    paused_ = true;
    ZelkWeaponSystem::MouseLock::MouseLocked(false);
    GameControl::Instance().gamePause = true;
    host::Time::setTimeScale(0);
    SoundEffects::silence(true);
    PauseChanged.invoke(true);
}

void GamePauseSetting::Continue() {
    if (!paused_) return;
    // Must be cleared before TimeScale(1) below, which would otherwise return early and leave the
    // time scale at 0.
    paused_ = false;
    continuedFrame_ = host::Time::frameCount();
    if (gamePausePanel && gamePausePanel->activeSelf()) gamePausePanel->setActive(false);
    SoundEffects::silence(false);
    TimeScale(1);
    // Comes last, so listeners find time, sound and flag already restored.
    PauseChanged.invoke(false);
}

void GamePauseSetting::OnCreate() { instance_ = this; }

void GamePauseSetting::OnStart() {
    if (host::Input* input = sceneObject()->world().service<host::Input>()) {
        // Through the registered instance: a scene may carry more than one of these.
        focusListener_ = input->focusLost.addListener([] { instance().Pause(); });
    }
}

void GamePauseSetting::OnDestroy() {
    if (focusListener_ != 0) {
        // A listener left behind would call instance() on the next focus loss, creating a bare
        // object just to pause it.
        if (host::Input* input = sceneObject()->world().service<host::Input>())
            input->focusLost.removeListener(focusListener_);
    }
    // The silence set by Pause is not tied to this object, so it has to be lifted here when the
    // battle is left while paused.
    if (paused_) SoundEffects::silence(false);
    if (instance_ == this) instance_.reset();
}

const host::MethodTable& GamePauseSetting::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<GamePauseSetting>({{"onPausePanel", &GamePauseSetting::onPausePanel},
                                                 {"Pause", &GamePauseSetting::Pause},
                                                 {"Continue", &GamePauseSetting::Continue}},
                                                Behaviour::methods());
    return table;
}

void GamePauseSetting::reflect(host::Reflector<GamePauseSetting>& r) {
    r.field("gamePausePanel", &GamePauseSetting::gamePausePanel);
}
