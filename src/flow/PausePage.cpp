/*
 * Leads from the pause page back to GameUIPage and publishes onContinue by name, with Behaviour's
 * own table as the base.
 */
#include "flow/PausePage.h"

#include "flow/GameUIPage.h"
#include "ui/PageEngineScript.h"

namespace Quorvan::UI {

void PausePage::onContinue() { changePage<GameUIPage>(); }

const host::MethodTable& PausePage::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<PausePage>({{"onContinue", &PausePage::onContinue}}, Behaviour::methods());
    return table;
}

}  // namespace Quorvan::UI
