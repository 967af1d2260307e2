/*
 * Exposes the battle menu's actions by name through a method table and closes the open menu on
 * Escape. Pause goes to the current battle's GameManager, if there is one, and the other commands
 * go to the RealtimeGameManager instance. The Escape handling relies on the menu state stored at
 * the end of the previous frame.
 */
#include "hud/HudCommands.h"

#include "battle/GameManager.h"
#include "battle/RealtimeGameManager.h"
#include "flow/LoadingPage.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "hud/TankHUD.h"
#include "state/TankGame.h"

void HudCommands::Pause() {
    if (GameManager* rules = TankGame::TankGameManager.get()) rules->Pause();
}

void HudCommands::Continue() { RealtimeGameManager::Instance().Continue(); }

void HudCommands::BackToMainmenu() { RealtimeGameManager::Instance().BackToMainmenu(); }

void HudCommands::ExitGame() { RealtimeGameManager::Instance().ExitGame(); }

void HudCommands::OnStart() {
    RealtimeGameManager& battle = RealtimeGameManager::Instance();
    // A panel that is already set is kept.
    if (!battle.LoadScenePanel) battle.LoadScenePanel = loadingPage;
}

bool HudCommands::menuOpen() const {
    GameManager* rules = TankGame::TankGameManager.get();
    TankHUD* hud = rules ? rules->HUD.get() : nullptr;
    return hud && hud->GameMenu && hud->GameMenu->activeSelf();
}

void HudCommands::OnUpdate() {
    const host::Input* input = sceneObject()->world().service<host::Input>();
    // Tests last frame's state, not the current one, so an Escape press that opens the menu during
    // this frame's updates does not close it again at once.
    if (input && input->getKeyDown(host::Key::Escape) && menuWasOpen_) Continue();
}

void HudCommands::OnLateUpdate() { menuWasOpen_ = menuOpen(); }

const host::MethodTable& HudCommands::methods() const {
    // Built on the first call and shared by every instance; the base class's methods are chained
    // in.
    static const host::MethodTable table =
        host::MethodTable::of<HudCommands>({{"Pause", &HudCommands::Pause},
                                            {"Continue", &HudCommands::Continue},
                                            {"BackToMainmenu", &HudCommands::BackToMainmenu},
                                            {"ExitGame", &HudCommands::ExitGame}},
                                           Behaviour::methods());
    return table;
}

void HudCommands::reflect(host::Reflector<HudCommands>& r) { r.field("loadingPage", &HudCommands::loadingPage); }
