#include "app/RegisterGameTypes.h"

#include "ai/Spawner.h"
#include "battle/GameManager.h"
#include "battle/GameMenuController.h"
#include "battle/GamePauseSetting.h"
#include "battle/GameUIPage.h"
#include "battle/PausePage.h"
#include "battle/RealtimeGameManager.h"
#include "battle/WinPage.h"
#include "control/Player_controller.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/DataAssets.h"
#include "hud/TankHUD.h"
#include "settings/SoundEffects.h"
#include "state/GameSettings.h"
#include "state/GameplayData.h"
#include "state/PlayerData.h"
#include "state/UIInputData.h"
#include "tanks/ChooseTankActivate.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "ui/PageEngineScript.h"

void registerGameTypes(host::ComponentRegistry& registry) {
    host::DataAssets::add<Quorvan::GameSettings>("GameSettings");
    host::DataAssets::add<Quorvan::GameplayData>("GameplayData");
    host::DataAssets::add<Quorvan::PlayerData>("PlayerData");
    host::DataAssets::add<Quorvan::UIInputData>("UIInputData");
    registry.add<GameManager>("GameManager");
    registry.add<RealtimeGameManager>("RealtimeGameManager");
    registry.add<GamePauseSetting>("GamePauseSetting");
    registry.add<Quorvan::UI::GameMenuController>("Quorvan.UI.GameMenuController");
    registry.add<Quorvan::UI::GameUIPage>("Quorvan.UI.GameUIPage");
    registry.add<Quorvan::UI::PausePage>("Quorvan.UI.PausePage");
    registry.add<Quorvan::UI::WinPage>("Quorvan.UI.WinPage");
    registry.add<Quorvan::UI::PageEngineScript>("Quorvan.UI.PageEngineScript");
    registry.add<TankHUD>("TankHUD");
    registry.add<Player_controller>("Player_controller");
    registry.add<Tank>("Tank");
    registry.add<TankPlayer>("TankPlayer");
    registry.add<ChooseTankActivate>("ChooseTankActivate");
    registry.add<Spawner>("Spawner");
    registry.add<SoundEffects>("SoundEffects");
}
