#include "weapons/zelkcomponent/AIFinderPool.h"

#include "weapons/zelkcomponent/ZelkAI.h"

namespace Zelkcomponent {

TargetCollector* AIFinderPool::FindTargetTag(std::string_view tag) {
    auto it = TargetList.find(tag);
    if (it != TargetList.end() && it->second) {
        it->second->IsActive = true;
        return it->second.get();
    }
    TargetList[std::string(tag)] = std::make_shared<TargetCollector>(tag);
    return nullptr;
}

void AIFinderPool::OnStart() { ZelkAI::AIPool = this; }

void AIFinderPool::OnUpdate() {
    int count = 0;
    for (auto& [tag, collector] : TargetList) {
        if (!collector || !collector->IsActive) continue;
        collector->SetTarget(tag);
        ++count;
        collector->IsActive = false;
    }
    if (count > TargetTypeCount) TargetTypeCount = count;
}

}  // namespace Zelkcomponent
