#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

namespace ZelkWeaponSystem {

// Keeps its object turned the way the main camera looks, so a world-space canvas on it (a
// health bar over a tank) lies flat on screen and reads left to right from any side. Nearer
// the camera than `hideNearerThan` the canvas is hidden: a bar a few metres from the lens would
// cover a third of the screen as a tank drives past.
class Billboard final : public host::Behaviour {
public:
    static void reflect(host::Reflector<Billboard>& r);

    // After every update, once the cameras have moved: takes the main camera's rotation.
    void OnLateUpdate() override;

    float hideNearerThan = 0.0f;  // m; 0 never hides

private:
    bool hidCanvas_ = false;  // the canvas was on and this hid it
};

}  // namespace ZelkWeaponSystem
