/*
 * Spawns through the shared pool when WeaponSystem::Pool is set, and otherwise makes a plain copy.
 * Each route uses only one of the two times: the pool gets lifeTime, while plainLifeTime applies
 * to plain copies alone.
 */
#include "weapons/PoolSpawn.h"

#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "tanks/LifeTime.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

host::SceneObject* PoolSpawn::spawn(const SpawnTemplate& templ, host::Vec3 position, host::Quat rotation,
                                    float lifeTime, float plainLifeTime) {
    if (!templ) return nullptr;
    if (WeaponSystem::Pool) return WeaponSystem::Pool->Instantiate(templ, position, rotation, lifeTime);
    host::SceneObject* copy = templ.object ? host::instantiate(*templ.object, position, rotation)
                                           : host::instantiate(templ.path, position, rotation);
    // A live template may itself be parked inactive, as WeaponController's private shell is, so
    // its copy is switched on explicitly.
    if (copy && templ.object) copy->setActive(true);
    if (copy && plainLifeTime > 0) destroyAfter(*copy, plainLifeTime);
    return copy;
}

void PoolSpawn::destroyAfter(host::SceneObject& object, float time) { object.addComponent<LifeTime>().Lifetime = time; }

}  // namespace ZelkWeaponSystem
