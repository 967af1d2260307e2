#pragma once

#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The in-battle page.
class GameUIPage final : public AbstractUIScript {
public:
    static void reflect(host::Reflector<GameUIPage>& r) { r.base<AbstractUIScript>(); }
};

}  // namespace Quorvan::UI
