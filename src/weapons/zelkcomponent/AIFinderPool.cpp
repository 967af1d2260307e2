/*
 * Answers the AI's tag lookups from its own TargetList, refreshes those lists every frame and
 * keeps the highest refresh count seen.
 */
#include "weapons/zelkcomponent/AIFinderPool.h"

#include "weapons/zelkcomponent/ZelkAI.h"

namespace Zelkcomponent {

TargetCollector* AIFinderPool::FindTargetTag(std::string_view tag) {
    return ZelkWeaponSystem::TargetLists::find(TargetList, tag);
}

void AIFinderPool::OnStart() { ZelkAI::AIPool = this; }

void AIFinderPool::OnUpdate() {
    TargetTypeCount = std::max(TargetTypeCount, ZelkWeaponSystem::TargetLists::refresh(TargetList));
}

}  // namespace Zelkcomponent
