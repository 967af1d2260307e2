#include "flow/GamePauseSetting.h"

#include "flow/ButtonSounds.h"
#include "host/core/World.h"
#include "state/GameControl.h"

GamePauseSetting& GamePauseSetting::instance() {
    if (!instance_) instance_ = &host::World::current().createBare<GamePauseSetting>();
    return *instance_;
}

void GamePauseSetting::TimeScale(float scale) {
    GameControl::Instance().gamePause = !(scale > 0);
    host::Time::setTimeScale(scale);
}

void GamePauseSetting::onPausePanel() {
    ButtonSounds::click();
    if (!gamePausePanel) return;
    gamePausePanel->setActive(!gamePausePanel->activeSelf());
    GameControl::Instance().gamePause = gamePausePanel->activeSelf();
}

void GamePauseSetting::OnCreate() { instance_ = this; }

const host::MethodTable& GamePauseSetting::methods() const {
    static const host::MethodTable table = host::MethodTable::of<GamePauseSetting>(
        {{"onPausePanel", &GamePauseSetting::onPausePanel}}, Behaviour::methods());
    return table;
}

void GamePauseSetting::reflect(host::Reflector<GamePauseSetting>& r) {
    r.field("gamePausePanel", &GamePauseSetting::gamePausePanel);
}
