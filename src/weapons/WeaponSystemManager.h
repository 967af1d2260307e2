#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

namespace ZelkWeaponSystem {

// One per battle scene: publishes the scene's pool manager and target finder in WeaponSystem,
// and clears both when the scene goes.
class WeaponSystemManager final : public host::Behaviour {
public:
    static void reflect(host::Reflector<WeaponSystemManager>& r) { (void)r; }

    // On creation: fills WeaponSystem.
    void OnCreate() override;
    // When destroyed: clears the pool and the target lists.
    void OnDestroy() override;
};

}  // namespace ZelkWeaponSystem
