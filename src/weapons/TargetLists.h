#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "weapons/TargetCollector.h"

namespace ZelkWeaponSystem {

// The per-tag list cache that FinderPool and the AI's own pool both keep.
using TargetListMap = std::map<std::string, std::shared_ptr<TargetCollector>, std::less<>>;

class TargetLists final {
public:
    // The list for tag, marked as asked for; on the first request the list is made (filled at
    // once) and none is returned.
    static TargetCollector* find(TargetListMap& lists, std::string_view tag);
    // Refreshes every list asked for since the last refresh; returns how many.
    static int refresh(TargetListMap& lists);

    TargetLists() = delete;
};

}  // namespace ZelkWeaponSystem
