/*
 * Derives a component's world and active state from its owner, and turns changes of that state
 * into paired OnEnable and OnDisable calls after a single OnCreate.
 */
#include "host/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"

namespace host {

std::uint32_t Component::indexOfType(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    // The size is read before the insertion, so the first class gets 1 and 0 stays free to mean
    // not yet asked.
    return indices.try_emplace(type, static_cast<std::uint32_t>(indices.size() + 1)).first->second;
}

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

World* Component::world() const { return owner_ ? &owner_->world() : bareWorld_; }

bool Component::isActiveAndEnabled() const {
    return owner_ && !removed_ && owner_->activeInHierarchy() && isEnabledSelf();
}

void Component::refreshEnabledState() {
    if (!owner_ || !armed_ || removed_) return;
    if (!created_) {
        if (!owner_->activeInHierarchy()) return;
        created_ = true;
        OnCreate();
        if (removed_) return;
    }
    const bool want = owner_->activeInHierarchy() && isEnabledSelf();
    if (want && !enableNotified_) {
        // Set before the hook runs, so a nested refresh from inside OnEnable cannot send it twice.
        enableNotified_ = true;
        OnEnable();
    } else if (!want && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

}  // namespace host
