#pragma once

#include "host/ui/Text.h"
#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The page of a won battle.
class WinPage final : public AbstractUIScript {
public:
    host::Ref<host::Text> scoreText;

    // Button targets without effect.
    void onPlayAgain() {}
    void onBackToManu() {}

    static void reflect(host::Reflector<WinPage>& r) {
        r.base<AbstractUIScript>().field("scoreText", &WinPage::scoreText);
    }

    const host::MethodTable& methods() const override;
};

}  // namespace Quorvan::UI
