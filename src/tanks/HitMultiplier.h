#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "weapons/DamagePack.h"

class Tank;

// A hit zone of a tank that multiplies the damage handed to it.
class HitMultiplier final : public host::Behaviour {
public:
    float DamageMultiplier = 2;
    host::Ref<Tank> tank;

    // Takes DamageMultiplier x pack.Damage (truncated) from the tank and records the owner.
    void ApplyDamage(ZelkWeaponSystem::DamagePack pack);

    static void reflect(host::Reflector<HitMultiplier>& r);

    // Before the first frame: the tank under this zone's root.
    void OnStart() override;
};
