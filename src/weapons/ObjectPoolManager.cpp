#include "weapons/ObjectPoolManager.h"

#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "state/GameControl.h"
#include "weapons/ObjectPool.h"

namespace ZelkWeaponSystem {

namespace {
host::SceneObject* copyOf(const SpawnTemplate& obj, host::Vec3 position) {
    if (obj.object) return host::instantiate(*obj.object, position, obj.object->transform().rotation());
    return host::instantiate(obj.path, position);
}
}  // namespace

host::SceneObject* ObjectPoolManager::Instantiate(const SpawnTemplate& obj, host::Vec3 position, host::Quat rotation,
                                                  float lifeTime) {
    if (!obj) return nullptr;
    // By index and by value: a reused copy's enable may spawn further pooled effects, which
    // grows the list under this loop.
    for (std::size_t i = 0; i < usedObject.size(); ++i) {
        const host::Ref<ObjectPool> entry = usedObject[i];
        if (!entry || entry->Active || !entry->Template.sameAs(obj)) continue;
        const host::Vec3 scale = obj.object ? obj.object->transform().localScale() : entry->transform()->localScale();
        host::SceneObject* reused = entry->sceneObject();
        entry->OnSpawn(position, scale, rotation, obj, lifeTime);
        return reused;
    }
    // Copies destroyed with something they hung on can never come back: forget them.
    std::erase_if(usedObject, [](const host::Ref<ObjectPool>& entry) { return !entry; });
    host::SceneObject* copy = copyOf(obj, position);
    if (!copy) return nullptr;
    ++created_;
    if (auto* pool = copy->getComponent<ObjectPool>()) {
        pool->OnSpawn(position, copy->transform().localScale(), rotation, obj, lifeTime);
        usedObject.emplace_back(pool);
    }
    return copy;
}

void ObjectPoolManager::ClearPool() {
    if (GameControl::Instance().tankPlayer()) usedObject = {};
}

void ObjectPoolManager::OnStart() {}

}  // namespace ZelkWeaponSystem
