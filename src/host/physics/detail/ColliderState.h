#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/core/Math.h"
#include "host/physics/detail/ObjectInfo.h"

namespace host {
class PhysicsWorld;
class RigidBody;
}  // namespace host

namespace host::bullet {

// A collider's part in a physics world, alive while the collider is enabled and active. The
// collider's shape either joins its body's compound or sits in its own standalone object
// (static colliders, and every trigger, since a compound cannot hold a shape without response).
struct ColliderState {
    PhysicsWorld* world = nullptr;
    std::uint64_t id = 0;  // orders pairs and callbacks the same way on every run
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    ObjectInfo info;                            // of `object`
    RigidBody* body = nullptr;                  // attached body, null when static
    int childIndex = -1;                        // in the body's compound, -1 when standalone
    Vec3 builtScale{1};                         // object scale the shape was built for
    int layer = 0;                              // layer the filter summaries were made with
    int ignoreCount = 0;                        // ignored pairs this collider is part of
    bool shapeDirty = false;                    // settings or scale changed: rebuild the shape
    bool poseDirty = false;                     // its transform moved
    bool queued = false;                        // in the world's dirty list
    std::size_t listIndex = 0;                  // in the world's collider list
};

}  // namespace host::bullet
