#pragma once

#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "weapons/SpawnTemplate.h"

namespace ZelkWeaponSystem {

// Base of every damage carrier (shells, ray shots): the damage, who fired it and whom it spares.
class DamageBase : public host::Behaviour {
public:
    SpawnTemplate Effect;                         // hit effect, or none
    host::Ref<host::SceneObject> Owner;           // the firing tank's root object, or none
    int Damage = 20;                              // health points per hit
    std::vector<std::string> TargetTag{"Enemy"};  // copied from the launcher when fired
    std::vector<std::string> IgnoreTag;           // tags never harmed

    // False when the object's tag is one of IgnoreTag (exact match).
    bool DoDamageCheck(const host::SceneObject& gob) const;
    // The physics ignores collisions between this carrier and its owner's colliders.
    void IgnoreSelf(host::SceneObject* owner);

    static void reflect(host::Reflector<DamageBase>& r);
};

}  // namespace ZelkWeaponSystem
