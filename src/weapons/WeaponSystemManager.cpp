/*
 * Looks up the world's first pool and first finder at creation for the launchers to share, and
 * empties them on destruction; either may be absent, hence the null checks.
 */
#include "weapons/WeaponSystemManager.h"

#include "host/core/World.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

void WeaponSystemManager::OnCreate() {
    host::World& world = sceneObject()->world();
    WeaponSystem::Pool = world.findFirst<ObjectPoolManager>();
    WeaponSystem::Finder = world.findFirst<FinderPool>();
}

void WeaponSystemManager::OnDestroy() {
    if (WeaponSystem::Pool) WeaponSystem::Pool->ClearPool();
    if (WeaponSystem::Finder) WeaponSystem::Finder->ClearTarget();
}

}  // namespace ZelkWeaponSystem
