/*
 * Caches object lists by tag and rescans the scene only for those requested again since their last
 * refresh.
 */
#include "weapons/TargetLists.h"

namespace ZelkWeaponSystem {

TargetCollector* TargetLists::find(TargetListMap& lists, std::string_view tag) {
    auto it = lists.find(tag);
    if (it != lists.end() && it->second) {
        it->second->IsActive = true;
        return it->second.get();
    }
    // The new list stays unmarked, so refresh skips it until another find asks for it.
    lists[std::string(tag)] = std::make_shared<TargetCollector>(tag);
    return nullptr;
}

int TargetLists::refresh(TargetListMap& lists) {
    int count = 0;
    for (auto& [tag, collector] : lists) {
        if (!collector || !collector->IsActive) continue;
        collector->SetTarget(tag);
        ++count;
        collector->IsActive = false;
    }
    return count;
}

}  // namespace ZelkWeaponSystem
