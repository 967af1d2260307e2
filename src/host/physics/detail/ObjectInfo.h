#pragma once

#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace host {
class Collider;
class RigidBody;
}  // namespace host

namespace host::bullet {

// Hung on every Bullet object we add (its user pointer): who owns it, and the summary the
// broadphase filter reads for each candidate pair.
struct ObjectInfo {
    Collider* collider = nullptr;    // the one collider of a standalone object; null for a body's compound
    RigidBody* body = nullptr;       // the compound's body, or the body a standalone trigger follows
    std::uint32_t layerBits = 0;     // one bit per layer its colliders are on
    std::uint32_t collidesWith = 0;  // union of the collision-matrix rows of those layers
    bool dynamic = false;            // compound of a body that is not kinematic
    bool trigger = false;            // standalone trigger
    bool hasIgnores = false;         // one of its colliders has ignored pairs

    // The collider behind a contact or hit on child `index` (a standalone object ignores it).
    Collider* colliderAt(int index) const;
};

inline ObjectInfo* infoOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

}  // namespace host::bullet
