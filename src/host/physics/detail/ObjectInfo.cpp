/*
 * Resolves a Bullet object and child index to a collider.
 */
#include "host/physics/detail/ObjectInfo.h"

#include "host/physics/RigidBody.h"
#include "host/physics/detail/BodyState.h"

namespace host::bullet {

Collider* ObjectInfo::colliderAt(int index) const {
    if (collider) return collider;
    if (!body || !body->state()) return nullptr;
    const auto& children = body->state()->colliders;
    // An index such as -1 still finds an only child; among several it would be ambiguous, hence
    // null.
    if (index < 0 || index >= static_cast<int>(children.size())) return children.size() == 1 ? children[0] : nullptr;
    return children[static_cast<size_t>(index)];
}

}  // namespace host::bullet
