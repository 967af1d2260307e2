/*
 * Finds a component's world and transform through its owner, and sends the life-cycle hooks as its
 * active state changes.
 */
#include "host/core/Component.h"

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"

namespace host {

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

World* Component::world() const { return owner_ ? &owner_->world() : bareWorld_; }

bool Component::isActiveAndEnabled() const {
    return owner_ && !removed_ && owner_->activeInHierarchy() && isEnabledSelf();
}

void Component::refreshEnabledState() {
    if (!owner_ || !armed_ || removed_) return;
    if (!created_) {
        if (!owner_->activeInHierarchy()) return;
        // Set before the call so that a refresh made from inside OnCreate() cannot run it twice.
        created_ = true;
        OnCreate();
        if (removed_) return;
    }
    // Evaluated after OnCreate(), which may have disabled the component or deactivated its object.
    const bool want = owner_->activeInHierarchy() && isEnabledSelf();
    if (want && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!want && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

}  // namespace host
