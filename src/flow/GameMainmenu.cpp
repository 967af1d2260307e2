/*
 * Runs the menu scene from button presses and keeps the renderer at the stored quality. OnCreate
 * installs the quality hook and applies the level, and OnStart then registers the controller, so
 * static callers reach it through Instance from there on. Button handlers are found by name in the
 * methods table, play a click, then flip a panel, load a scene or ask to quit. Scene changes go
 * through SceneLoader, whose shared async state the loading page reads.
 */
#include "flow/GameMainmenu.h"

#include <string>

#include "flow/LoadingPage.h"
#include "flow/MouseLock.h"
#include "flow/SceneLoader.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/platform/QuitRequest.h"
#include "host/render/QualitySettings.h"
#include "settings/QualityApply.h"
#include "settings/SoundEffects.h"
#include "state/GameControl.h"
#include "state/GameDifficulty.h"
#include "state/GameSettings.h"
#include "state/SceneWarnings.h"
#include "state/StatisticsUtil.h"

GameMainmenu& GameMainmenu::Instance() {
    // The bare controller is stored as the registered one, so later calls return the same object
    // until a real menu's OnStart replaces it.
    if (!instance_) {
        SceneWarnings::missingInScene("GameMainmenu::Instance", "menu controller (a bare one stands in)");
        instance_ = &host::World::current().createBare<GameMainmenu>();
    }
    return *instance_;
}

// The hook captures no controller and looks one up at each call, so it stays valid after this menu
// is destroyed.
void GameMainmenu::OnCreate() {
    // Only a registered controller: a battle's settings popup has none, and needs none.
    QualityApply::apply = [] {
        if (GameMainmenu* menu = instance_.get())
            menu->SetGameQualitiy();
        else
            QualityApply::setStored();
    };
    SetGameQualitiy();
}

void GameMainmenu::OnStart() {
    host::Time::setTimeScale(1);
    ZelkWeaponSystem::MouseLock::MouseLocked(false);
    GameControl::Instance().gameStarted = false;
    instance_ = this;
}

void GameMainmenu::OnDestroy() {
    // Unregisters only itself: a newer menu may already have taken the slot, and clearing it then
    // would lose that one.
    if (instance_ == this) instance_.reset();
}

void GameMainmenu::SetGameQualitiy() {
    Changed = false;
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    const int stored = settings ? settings->gameQuality() : 0;
    // A bare controller has no scene object, hence the null check before asking whether it is
    // active.
    if (sceneObject() && sceneObject()->activeInHierarchy())
        startRoutine(waitForQuality());
    else if (GetCurrentQualityLevel() == stored)
        Changed = true;
    host::QualitySettings::setLevel(stored);
}

host::Routine GameMainmenu::waitForQuality() {
    for (;;) {
        // Read again on each round, so a quality chosen during the wait is the one compared;
        // without settings the expected level is 0.
        Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
        if (GetCurrentQualityLevel() == (settings ? settings->gameQuality() : 0)) {
            Changed = true;
            co_return;
        }
        co_await host::WaitSeconds{kQualityRecheck};
    }
}

int GameMainmenu::GetCurrentQualityLevel() { return host::QualitySettings::level(); }

void GameMainmenu::MenuSound(const host::Ref<host::AudioClip>& clip) {
    if (SoundEffects* sound = SoundEffects::instance()) sound->playSoundInspector(clip);
}

void GameMainmenu::playClick() {
    if (SoundEffects* sound = SoundEffects::instance()) sound->playSoundInspector(sound->buttonClick);
}

void GameMainmenu::BackToMainmenu() {
    playClick();
    Quorvan::SceneLoader::loadSceneAsync("Menu");
}

void GameMainmenu::Play() {
    // The flag is never cleared here, so a double press sends one event and starts one load.
    // SetParametres shares this guard because it calls Play.
    if (onPlayClicet) return;
    StatisticsUtil::trackEvent("start_battle_" +
                               std::string(Quorvan::toString(GameControl::Instance().DifficultyLevel)));
    onPlayClicet = true;
    playClick();
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    Quorvan::SceneLoader::loadSceneAsync(settings ? settings->CurrentWorldName()
                                                  : Quorvan::GameSettings::kDefaultWorldName);
    // Shown after the load has started, because the page's OnEnable reads the scene name from
    // SceneLoader::async.
    if (LoadScenePanel) LoadScenePanel->show();
}

void GameMainmenu::Setting() {
    playClick();
    if (SettingPanel) SettingPanel->setActive(!SettingPanel->activeSelf());
}

void GameMainmenu::UserPage() {
    playClick();
    if (UserPanel) UserPanel->setActive(!UserPanel->activeSelf());
}

void GameMainmenu::ExitGame() {
    playClick();
    host::QuitRequest::requestQuit();
}

const host::MethodTable& GameMainmenu::methods() const {
    // Built once on the first call and chained to the base table, so inherited names still
    // resolve.
    static const host::MethodTable table =
        host::MethodTable::of<GameMainmenu>({{"Play", &GameMainmenu::Play},
                                             {"SetParametres", &GameMainmenu::SetParametres},
                                             {"Setting", &GameMainmenu::Setting},
                                             {"UserPage", &GameMainmenu::UserPage},
                                             {"BackToMainmenu", &GameMainmenu::BackToMainmenu},
                                             {"SetGameQualitiy", &GameMainmenu::SetGameQualitiy},
                                             {"ExitGame", &GameMainmenu::ExitGame}},
                                            Behaviour::methods());
    return table;
}

void GameMainmenu::reflect(host::Reflector<GameMainmenu>& r) {
    r.field("SettingPanel", &GameMainmenu::SettingPanel)
        .field("UserPanel", &GameMainmenu::UserPanel)
        .field("LoadScenePanel", &GameMainmenu::LoadScenePanel);
}
