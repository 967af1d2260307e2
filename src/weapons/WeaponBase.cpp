/*
 * Supplies the tag filter and the reflected fields that launchers and projectile movers share.
 */
#include "weapons/WeaponBase.h"

#include <algorithm>

#include "weapons/ObjectPool.h"

namespace ZelkWeaponSystem {

// Tags are compared whole, and an empty IgnoreTag lets every object through.
bool WeaponBase::DoDamageCheck(const host::SceneObject& gob) const {
    return std::find(IgnoreTag.begin(), IgnoreTag.end(), gob.tag()) == IgnoreTag.end();
}

// objectPool is not registered, so it has to be set in code.
void WeaponBase::reflect(host::Reflector<WeaponBase>& r) {
    r.field("Owner", &WeaponBase::Owner)
        .field("Target", &WeaponBase::Target)
        .field("TargetTag", &WeaponBase::TargetTag)
        .field("IgnoreTag", &WeaponBase::IgnoreTag)
        .field("RigidbodyProjectile", &WeaponBase::RigidbodyProjectile)
        .field("TorqueSpeedAxis", &WeaponBase::TorqueSpeedAxis)
        .field("TorqueObject", &WeaponBase::TorqueObject);
}

}  // namespace ZelkWeaponSystem
