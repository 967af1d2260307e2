#pragma once

#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace ZelkWeaponSystem {

class FinderPool;
class ObjectPoolManager;

// Static holder of the battle's shared object pool and target finder (filled by the scene's
// WeaponSystemManager; empty refs when the scene has none).
class WeaponSystem final {
public:
    static inline host::PerWorld<ObjectPoolManager> Pool;
    static inline host::PerWorld<FinderPool> Finder;

    WeaponSystem() = delete;
};

}  // namespace ZelkWeaponSystem
