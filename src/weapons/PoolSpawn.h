#pragma once

#include "host/core/Math.h"
#include "weapons/SpawnTemplate.h"

namespace ZelkWeaponSystem {

// Spawning through the shared pool when the scene has one, else as a plain copy.
class PoolSpawn final {
public:
    // From the pool with lifeTime (-1 keeps the copy's own); without a pool manager a plain copy
    // that is destroyed after plainLifeTime seconds (kept when 0 or less). None for an empty or
    // unreadable template.
    static host::SceneObject* spawn(const SpawnTemplate& templ, host::Vec3 position, host::Quat rotation,
                                    float lifeTime, float plainLifeTime);
    // Destroys a plain copy after time seconds of game time.
    static void destroyAfter(host::SceneObject& object, float time);

    PoolSpawn() = delete;
};

}  // namespace ZelkWeaponSystem
