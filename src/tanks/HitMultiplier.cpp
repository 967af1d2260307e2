/*
 * Turns a hit on one zone into a health loss on the tank it belongs to.
 */
#include "tanks/HitMultiplier.h"

#include "tanks/Tank.h"

void HitMultiplier::ApplyDamage(ZelkWeaponSystem::DamagePack pack) {
    if (!tank || tank->HP < 0) return;
    // Recorded before Dead, because TankIsDead compares it to decide whether the player earned the
    // kill.
    tank->LatestHit = pack.Owner;
    tank->HP -= static_cast<int>(DamageMultiplier * static_cast<float>(pack.Damage));
    if (tank->HP <= 0) tank->Dead();
}

void HitMultiplier::OnStart() { tank = sceneObject()->root().getComponentInChildren<Tank>(); }

void HitMultiplier::reflect(host::Reflector<HitMultiplier>& r) {
    r.field("DamageMultiplier", &HitMultiplier::DamageMultiplier);
}
