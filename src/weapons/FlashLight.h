#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

namespace ZelkWeaponSystem {

// Fades the light on its object from its built intensity, again on each spawn.
class FlashLight final : public host::Behaviour {
public:
    float LightMult = 2.0f;  // intensity lost per second
    float intensityTemp = 0;

    static void reflect(host::Reflector<FlashLight>& r);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace ZelkWeaponSystem
