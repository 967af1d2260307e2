#include "weapons/FinderPool.h"

namespace ZelkWeaponSystem {

TargetCollector* FinderPool::FindTargetTag(std::string_view tag) {
    auto it = TargetList.find(tag);
    if (it != TargetList.end() && it->second) {
        it->second->IsActive = true;
        return it->second.get();
    }
    TargetList[std::string(tag)] = std::make_shared<TargetCollector>(tag);
    return nullptr;
}

void FinderPool::ClearTarget() { TargetList = {}; }

void FinderPool::OnUpdate() {
    int count = 0;
    for (auto& [tag, collector] : TargetList) {
        if (!collector || !collector->IsActive) continue;
        collector->SetTarget(tag);
        ++count;
        collector->IsActive = false;
    }
    if (count > TargetTypeCount) TargetTypeCount = count;
}

}  // namespace ZelkWeaponSystem
