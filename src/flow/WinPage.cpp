/*
 * Publishes the two button handlers by name, in a table built on first use and then shared.
 */
#include "flow/WinPage.h"

namespace Quorvan::UI {

const host::MethodTable& WinPage::methods() const {
    static const host::MethodTable table = host::MethodTable::of<WinPage>(
        {{"onPlayAgain", &WinPage::onPlayAgain}, {"onBackToManu", &WinPage::onBackToManu}}, Behaviour::methods());
    return table;
}

}  // namespace Quorvan::UI
