#pragma once

#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The pause page; continuing goes back to the in-battle page.
class PausePage final : public AbstractUIScript {
public:
    void onContinue();

    static void reflect(host::Reflector<PausePage>& r) { r.base<AbstractUIScript>(); }

    const host::MethodTable& methods() const override;
};

}  // namespace Quorvan::UI
