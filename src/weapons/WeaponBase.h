#pragma once

#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace ZelkWeaponSystem {

class ObjectPool;

// Shared base of launchers and projectile movers: owner, target and the tags they care about.
class WeaponBase : public host::Behaviour {
public:
    host::Ref<host::SceneObject> Owner;   // the tank's root object, or none
    host::Ref<host::SceneObject> Target;  // object to home on, or none
    host::Ref<ObjectPool> objectPool;
    std::vector<std::string> TargetTag{"Enemy"};
    std::vector<std::string> IgnoreTag;
    bool RigidbodyProjectile = false;           // launcher: push projectiles through their bodies
    host::Vec3 TorqueSpeedAxis{0};              // deg/s about each axis, given to TorqueObject per shot
    host::Ref<host::SceneObject> TorqueObject;  // spins after each shot, or none

    virtual void OnSpawn() {}
    // False when the object's tag is one of IgnoreTag.
    bool DoDamageCheck(const host::SceneObject& gob) const;

    static void reflect(host::Reflector<WeaponBase>& r);
};

}  // namespace ZelkWeaponSystem
