/*
 * Passes HUD button presses and the Escape key on to the battle's controllers. Buttons find their
 * targets by name through the method table, and at start the HUD lends its loading page to the
 * battle controller. Closing the menu with Escape spans two callbacks: the late update records
 * whether the battle is paused, and the next frame's update acts on it.
 */
#include "battle/HudCommands.h"

#include "battle/GameManager.h"
#include "battle/RealtimeGameManager.h"
#include "flow/GamePauseSetting.h"
#include "flow/LoadingPage.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "state/TankGame.h"

void HudCommands::Pause() {
    if (GameManager* rules = TankGame::TankGameManager.get())
        rules->Pause();
    else
        GamePauseSetting::instance().Pause();
}

void HudCommands::Continue() { RealtimeGameManager::Instance().Continue(); }

void HudCommands::BackToMainmenu() { RealtimeGameManager::Instance().BackToMainmenu(); }

void HudCommands::ExitGame() { RealtimeGameManager::Instance().ExitGame(); }

void HudCommands::OnStart() {
    RealtimeGameManager& battle = RealtimeGameManager::Instance();
    // Fills only an empty slot, so a loading page set in the scene's own content is kept.
    if (!battle.LoadScenePanel) battle.LoadScenePanel = loadingPage;
}

void HudCommands::OnUpdate() {
    const host::Input* input = sceneObject()->world().service<host::Input>();
    // menuWasOpen_ still holds last frame's state here. If Escape opens the menu in frame 10, the
    // flag is false during that update, so the same press cannot close the menu again; a new press
    // from frame 11 on can.
    if (input && input->getKeyDown(host::Key::Escape) && menuWasOpen_) Continue();
}

void HudCommands::OnLateUpdate() { menuWasOpen_ = GamePauseSetting::battlePaused(); }

const host::MethodTable& HudCommands::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<HudCommands>({{"Pause", &HudCommands::Pause},
                                            {"Continue", &HudCommands::Continue},
                                            {"BackToMainmenu", &HudCommands::BackToMainmenu},
                                            {"ExitGame", &HudCommands::ExitGame}},
                                           Behaviour::methods());
    return table;
}

void HudCommands::reflect(host::Reflector<HudCommands>& r) { r.field("loadingPage", &HudCommands::loadingPage); }
