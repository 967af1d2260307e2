#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace ZelkWeaponSystem {

class DamageManager;

// Visual damage stages: each stage object shows while health is below its threshold.
class DamageDecay final : public host::Behaviour {
public:
    host::Ref<DamageManager> damage;
    std::vector<int> DamageLowerThan{10};
    std::vector<host::Ref<host::SceneObject>> DecayObject;  // one per threshold

    static void reflect(host::Reflector<DamageDecay>& r);

    // Before the first frame: the health on this object.
    void OnStart() override;
    // Every frame: stage objects by health.
    void OnUpdate() override;
};

}  // namespace ZelkWeaponSystem
