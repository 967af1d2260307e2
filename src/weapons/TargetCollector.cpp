/*
 * Rebuilds a tag's object list from the current world, leaving it empty when there is no world.
 */
#include "weapons/TargetCollector.h"

#include "host/core/World.h"

namespace ZelkWeaponSystem {

void TargetCollector::SetTarget(std::string_view tag) {
    Targets.clear();
    if (!host::World::hasCurrent()) return;
    for (host::SceneObject* object : host::World::current().findAllWithTag(tag)) Targets.emplace_back(object);
}

}  // namespace ZelkWeaponSystem
