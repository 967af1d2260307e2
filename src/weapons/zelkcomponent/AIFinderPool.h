#pragma once

#include <algorithm>
#include <string_view>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "weapons/TargetLists.h"
#include "weapons/zelkcomponent/TargetCollector.h"

namespace Zelkcomponent {

// The AI's own tag-list cache, registered as ZelkAI::AIPool; it works like FinderPool.
class AIFinderPool final : public host::Behaviour {
public:
    ZelkWeaponSystem::TargetListMap TargetList;
    int TargetTypeCount = 0;  // the most lists refreshed in one frame so far

    // The list for tag, or none on its first request (the list is made then; ask again later).
    TargetCollector* FindTargetTag(std::string_view tag);

    static void reflect(host::Reflector<AIFinderPool>& r) { (void)r; }

    // Before the first frame: registers as ZelkAI::AIPool.
    void OnStart() override;
    // Every frame: refreshes the lists asked for.
    void OnUpdate() override;
};

}  // namespace Zelkcomponent
