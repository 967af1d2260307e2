#pragma once

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

namespace ZelkWeaponSystem {

class DamageManager;

// One hit as the damage path saw it: who struck whom, for how much, and whether it killed.
struct DamageReport {
    host::Ref<DamageManager> victim;
    host::Ref<host::SceneObject> attacker;  // the firing tank's root object, or none
    int damage = 0;
    int hpBefore = 0;
    int hpAfter = 0;
    bool killed = false;     // this hit ran the death sequence
    host::Vec3 position{0};  // the victim's world position at the hit
};

// Told of every hit a DamageManager takes from a damage pack. The HUD fills it in; the damage
// path owns it, so it never reaches up to the HUD.
class DamageListener {
public:
    virtual ~DamageListener() = default;
    virtual void OnDamage(const DamageReport& report) = 0;
};

}  // namespace ZelkWeaponSystem
