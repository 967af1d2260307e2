#pragma once

#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The page of a won battle.
class WinPage final : public AbstractUIScript {
public:
    // Button targets without effect.
    void onPlayAgain() {}
    void onBackToManu() {}

    const host::MethodTable& methods() const override;
};

}  // namespace Quorvan::UI
