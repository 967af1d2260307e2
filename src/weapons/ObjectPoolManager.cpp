#include "weapons/ObjectPoolManager.h"

#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "weapons/ObjectPool.h"

namespace ZelkWeaponSystem {

host::SceneObject* ObjectPoolManager::Instantiate(const SpawnTemplate& obj, host::Vec3 position, host::Quat rotation,
                                                  float lifeTime) {
    (void)obj, (void)position, (void)rotation, (void)lifeTime;
    return nullptr;
}

void ObjectPoolManager::ClearPool() { usedObject = {}; }

void ObjectPoolManager::OnStart() {}

}  // namespace ZelkWeaponSystem
