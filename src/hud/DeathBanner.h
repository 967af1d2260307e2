#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

// The banner over the player's wreck in the seconds before the loss page: shown and hidden by
// the HUD, alone on the screen (the in-battle menu and the result pages are closed meanwhile).
class DeathBanner final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> banner;  // the shown part

    void Show(bool on);
    bool shown() const { return banner && banner->activeSelf(); }

    static void reflect(host::Reflector<DeathBanner>& r) { r.field("banner", &DeathBanner::banner); }

    // On creation: hidden.
    void OnCreate() override { Show(false); }
};
