/*
 * Holds the map of lists and a running maximum, leaving lookup and refreshing to the TargetLists
 * functions.
 */
#include "weapons/FinderPool.h"

namespace ZelkWeaponSystem {

TargetCollector* FinderPool::FindTargetTag(std::string_view tag) { return TargetLists::find(TargetList, tag); }

void FinderPool::ClearTarget() { TargetList = {}; }

void FinderPool::OnUpdate() { TargetTypeCount = std::max(TargetTypeCount, TargetLists::refresh(TargetList)); }

}  // namespace ZelkWeaponSystem
