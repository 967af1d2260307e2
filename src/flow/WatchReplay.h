#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/MethodTable.h"

// The REPLAY button of the result pages: the battle just played opens in the replay viewer;
// leaving the viewer goes back to the menu.
class WatchReplay final : public host::Behaviour {
public:
    void Watch();

    const host::MethodTable& methods() const override;
    static void reflect(host::Reflector<WatchReplay>& r);

private:
    bool pressed_ = false;  // one press a scene
};
