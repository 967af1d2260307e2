/*
 * Opens the win page by its type through the inherited changePage, and lists showWinPage by name
 * so it can be wired up.
 */
#include "flow/GameMenuController.h"

#include "flow/WinPage.h"
#include "ui/PageEngineScript.h"

namespace Quorvan::UI {

void GameMenuController::showWinPage() { changePage<WinPage>(); }

const host::MethodTable& GameMenuController::methods() const {
    static const host::MethodTable table = host::MethodTable::of<GameMenuController>(
        {{"showWinPage", &GameMenuController::showWinPage}}, Behaviour::methods());
    return table;
}

}  // namespace Quorvan::UI
