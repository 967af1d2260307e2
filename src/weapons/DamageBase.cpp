/*
 * Holds the tag filter and collision exclusions shared by damage carriers.
 */
#include "weapons/DamageBase.h"

#include <algorithm>

#include "host/core/Transform.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace ZelkWeaponSystem {

// Tags must match an entry exactly; an empty list lets every object through.
bool DamageBase::DoDamageCheck(const host::SceneObject& gob) const {
    return std::find(IgnoreTag.begin(), IgnoreTag.end(), gob.tag()) == IgnoreTag.end();
}

// Excludes the given owner's collider first, then those in the whole hierarchy of the Owner field,
// so Owner must be set beforehand for the second pass. Does nothing without an own collider.
void DamageBase::IgnoreSelf(host::SceneObject* owner) {
    host::Collider* own = getComponent<host::Collider>();
    if (!own || !owner) return;
    if (host::Collider* ownerCollider = owner->getComponent<host::Collider>()) {
        host::Physics::ignoreCollision(*own, *ownerCollider);
    }
    if (!Owner) return;
    for (host::Collider* collider : Owner->root().getComponentsInChildren<host::Collider>(true)) {
        // The projectile may itself sit in that hierarchy, so its own collider is skipped.
        if (collider != own) host::Physics::ignoreCollision(*own, *collider);
    }
}

void DamageBase::reflect(host::Reflector<DamageBase>& r) {
    r.field("Effect", &DamageBase::Effect)
        .field("Owner", &DamageBase::Owner)
        .field("Damage", &DamageBase::Damage)
        .field("TargetTag", &DamageBase::TargetTag)
        .field("IgnoreTag", &DamageBase::IgnoreTag);
}

}  // namespace ZelkWeaponSystem
