#pragma once

#include <algorithm>
#include <string_view>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "weapons/TargetLists.h"

namespace ZelkWeaponSystem {

// Cached lists of the objects carrying each tag, each refreshed at most once a frame and only
// when somebody asked for it.
class FinderPool final : public host::Behaviour {
public:
    TargetListMap TargetList;
    int TargetTypeCount = 0;  // the most lists refreshed in one frame so far

    // The list for tag, or none on its first request (the list is made then; ask again later).
    TargetCollector* FindTargetTag(std::string_view tag);
    void ClearTarget();

    static void reflect(host::Reflector<FinderPool>& r) { (void)r; }

    // Every frame: refreshes the lists asked for.
    void OnUpdate() override;
};

}  // namespace ZelkWeaponSystem
