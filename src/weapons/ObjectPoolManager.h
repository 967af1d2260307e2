#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/SpawnTemplate.h"

namespace ZelkWeaponSystem {

class ObjectPool;

// The battle's shared object pool: hands out parked copies of a template, making a new copy only
// when every earlier one is in use.
class ObjectPoolManager final : public host::Behaviour {
public:
    std::vector<host::Ref<ObjectPool>> usedObject;  // every pooled copy made so far, in creation order

    // A copy of obj at the pose; lifeTime -1 keeps the copy's own LifeTime. None when obj is empty
    // or its template cannot be read.
    host::SceneObject* Instantiate(const SpawnTemplate& obj, host::Vec3 position, host::Quat rotation, float lifeTime);
    host::SceneObject* Instantiate(const SpawnTemplate& obj, host::Vec3 position, host::Quat rotation) {
        return Instantiate(obj, position, rotation, -1);
    }
    // Forgets every copy (only while the player's tank exists); the copies themselves stay.
    void ClearPool();
    // Copies made so far (benchmarks and tests).
    int createdCount() const { return created_; }

    static void reflect(host::Reflector<ObjectPoolManager>& r) { (void)r; }

    // Before the first frame: the list exists.
    void OnStart() override;

private:
    int created_ = 0;
};

}  // namespace ZelkWeaponSystem
