#pragma once

#include <string_view>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

namespace ZelkWeaponSystem {

// The scene objects that carried one tag at the last refresh (some may be gone since: test each).
class TargetCollector final {
public:
    std::vector<host::Ref<host::SceneObject>> Targets;
    bool IsActive = false;  // asked for since the last refresh

    explicit TargetCollector(std::string_view tag) { SetTarget(tag); }
    void SetTarget(std::string_view tag);
};

}  // namespace ZelkWeaponSystem
