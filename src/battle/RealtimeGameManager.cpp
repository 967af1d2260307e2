/*
 * Runs the scene changes of a battle and holds the state they share. Each route sets the clock and
 * the GameControl flags it depends on, then asks for a scene: the menu and a fresh battlefield
 * load asynchronously through SceneLoader, the game-over scene directly through the scene manager.
 * OnStart registers the controller for Instance, and OnDestroy withdraws it. Buttons reach the
 * actions by name through the method table.
 */
#include "battle/RealtimeGameManager.h"

#include "ai/Spawner.h"
#include "battle/GameManager.h"
#include "control/Player_controller.h"
#include "flow/GamePauseSetting.h"
#include "flow/LoadingPage.h"
#include "flow/MouseLock.h"
#include "flow/SceneLoader.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/platform/QuitRequest.h"
#include "hud/TankHUD.h"
#include "settings/ButtonSounds.h"
#include "settings/SoundEffects.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/SceneWarnings.h"
#include "state/TankGame.h"

namespace {

// Falls back to the default battlefield when no settings object exists, so Play and Continue have
// a scene name to load either way.
std::string worldScene() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    return settings ? settings->CurrentWorldName() : std::string(Quorvan::GameSettings::kDefaultWorldName);
}

}  // namespace

RealtimeGameManager& RealtimeGameManager::Instance() {
    if (!instance_) {
        SceneWarnings::missingInScene("RealtimeGameManager::Instance", "battle controller (a bare one stands in)");
        instance_ = &host::World::current().createBare<RealtimeGameManager>();
    }
    return *instance_;
}

Spawner* RealtimeGameManager::EnemySpawner() const { return enemySpawner.get(); }

Spawner* RealtimeGameManager::TeamMatesSpawner() const { return teamMatesSpawner.get(); }

void RealtimeGameManager::PlayMusic(const host::Ref<host::AudioClip>& clip) {
    if (SoundEffects* sounds = SoundEffects::instance()) sounds->playSoundInspector(clip);
}

void RealtimeGameManager::BackToMainmenu() {
    // Nothing here clears the flag again, so a second press on the same controller neither clicks
    // nor starts another load.
    if (isClicet) return;
    isClicet = true;
    ButtonSounds::click();
    Quorvan::SceneLoader::loadSceneAsync(kMenuScene);
    if (LoadScenePanel) LoadScenePanel->show();
    // A separate latch from isClicet: content that sets isAlreadyClicked beforehand still gets the
    // menu load, but gameStarted is left as it is.
    if (!isAlreadyClicked) {
        isAlreadyClicked = true;
        GameControl::Instance().gameStarted = false;
    }
}

void RealtimeGameManager::Play() {
    GameControl::Instance().gameStarted = true;
    Quorvan::SceneLoader::loadSceneAsync(worldScene());
}

void RealtimeGameManager::Continue() {
    GameManager* rules = TankGame::TankGameManager.get();
    Player_controller* controller = rules ? rules->playerController.get() : nullptr;
    // Before the player's tank is placed there is nothing to start afresh.
    const bool tankGone = rules && rules->targetHave && (!controller || !controller->TargetTank);
    // Resuming comes first in both cases. With the tank alive, or with no battle rules registered,
    // this is all that happens; with targetHave set and the controller or its TargetTank missing,
    // the battlefield is loaded again below.
    GamePauseSetting::instance().Continue();
    if (tankGone) {
        Quorvan::SceneLoader::loadSceneAsync(worldScene());
        // Clock and flag are both set so that the new battle does not begin paused. OnStart sets
        // the time scale again but does not touch gamePause, so the flag has to be cleared here.
        host::Time::setTimeScale(1);
        GameControl::Instance().gamePause = false;
    }
}

void RealtimeGameManager::GameOver() {
    // Done before the scene change, so the game-over scene is entered with time running even if
    // the battle was paused or slowed.
    host::Time::setTimeScale(1);
    if (host::SceneManager* scenes = host::SceneManager::current()) scenes->loadScene(kGameOverScene);
}

void RealtimeGameManager::ExitGame() { host::QuitRequest::requestQuit(); }

void RealtimeGameManager::OnStart() {
    instance_ = this;
    host::Time::setTimeScale(1);
    ZelkWeaponSystem::MouseLock::MouseLocked(false);
    GameControl::Instance().gameStarted = true;
}

void RealtimeGameManager::OnDestroy() {
    // The comparison protects a successor: a controller destroyed after another has registered
    // must not remove that one.
    if (instance_ == this) instance_.reset();
}

const host::MethodTable& RealtimeGameManager::methods() const {
    // Built on the first call and shared by all controllers. The strings are the names used for
    // lookup, so renaming one breaks whatever is bound to it. GetProject has an empty body and
    // does nothing when called.
    static const host::MethodTable table =
        host::MethodTable::of<RealtimeGameManager>({{"BackToMainmenu", &RealtimeGameManager::BackToMainmenu},
                                                    {"Play", &RealtimeGameManager::Play},
                                                    {"Continue", &RealtimeGameManager::Continue},
                                                    {"GameOver", &RealtimeGameManager::GameOver},
                                                    {"ExitGame", &RealtimeGameManager::ExitGame},
                                                    {"GetProject", &RealtimeGameManager::GetProject}},
                                                   Behaviour::methods());
    return table;
}

void RealtimeGameManager::reflect(host::Reflector<RealtimeGameManager>& r) {
    // Both click latches are content fields too; a scene that sets isClicet starts with
    // BackToMainmenu disabled.
    r.field("LoadScenePanel", &RealtimeGameManager::LoadScenePanel)
        .field("enemySpawner", &RealtimeGameManager::enemySpawner)
        .field("teamMatesSpawner", &RealtimeGameManager::teamMatesSpawner)
        .field("isAlreadyClicked", &RealtimeGameManager::isAlreadyClicked)
        .field("isClicet", &RealtimeGameManager::isClicet);
}
