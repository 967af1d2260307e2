#pragma once

#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// Opens the win page through its page engine.
class GameMenuController final : public AbstractUIScript {
public:
    void showWinPage();

    static void reflect(host::Reflector<GameMenuController>& r) { r.base<AbstractUIScript>(); }

    const host::MethodTable& methods() const override;
};

}  // namespace Quorvan::UI
