/*
 * Adds the component classes of the battle and of the menus and pages around it to the registry,
 * pairing each class with the string that content uses for it. The string is given by hand, so a
 * class can be renamed in C++ without touching content as long as its string stays.
 */
#include "app/RegisterGameTypes.h"

#include "battle/GameAndPage.h"
#include "battle/GameManager.h"
#include "battle/GameOverScore.h"
#include "battle/RealtimeGameManager.h"
#include "flow/GameMainmenu.h"
#include "flow/GameMenuController.h"
#include "flow/GamePauseSetting.h"
#include "flow/GameUIPage.h"
#include "flow/LoadingPage.h"
#include "flow/PausePage.h"
#include "flow/WatchReplay.h"
#include "flow/WinPage.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/battle/.
void registerBattleTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<GameMainmenu>("GameMainmenu");
    registry.add<RealtimeGameManager>("RealtimeGameManager");
    registry.add<GamePauseSetting>("GamePauseSetting");
    // Classes in a namespace carry it in the string, with dots in place of "::".
    registry.add<Quorvan::UI::GameMenuController>("Quorvan.UI.GameMenuController");
    registry.add<Quorvan::UI::GameUIPage>("Quorvan.UI.GameUIPage");
    registry.add<Quorvan::UI::PausePage>("Quorvan.UI.PausePage");
    registry.add<Quorvan::UI::WinPage>("Quorvan.UI.WinPage");
    registry.add<Quorvan::UI::LoadingPage>("Quorvan.UI.LoadingPage");
    registry.add<GameAndPage>("GameAndPage");
    registry.add<GameOverScore>("GameOverScore");
    registry.add<WatchReplay>("WatchReplay");
}
