#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

namespace ZelkWeaponSystem {

// Keeps its object turned the way the main camera looks, so a world-space canvas on it (a
// health bar over a tank) lies flat on screen and reads left to right from any side.
class Billboard final : public host::Behaviour {
public:
    static void reflect(host::Reflector<Billboard>& r);

    // After every update, once the cameras have moved: takes the main camera's rotation.
    void OnLateUpdate() override;
};

}  // namespace ZelkWeaponSystem
