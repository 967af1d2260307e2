#pragma once

#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

namespace ZelkWeaponSystem {

// One portion of damage and who dealt it (the firing tank's root object), passed by value.
struct DamagePack {
    int Damage = 0;                      // health points to take away
    host::Ref<host::SceneObject> Owner;  // none for damage without a culprit
};

}  // namespace ZelkWeaponSystem
