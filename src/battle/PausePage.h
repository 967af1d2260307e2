#pragma once

#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The pause page; continuing goes back to the in-battle page.
class PausePage final : public AbstractUIScript {
public:
    void onContinue();

    const host::MethodTable& methods() const override;
};

}  // namespace Quorvan::UI
