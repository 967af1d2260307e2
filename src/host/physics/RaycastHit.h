#pragma once

#include "host/core/Math.h"

namespace host {

class Collider;
class RigidBody;
class Transform;

// What a ray struck. The pointers are valid until the end of the frame at least (destruction is
// deferred); keep a Ref to hold on longer.
struct RaycastHit {
    Vec3 point{0};       // world space
    Vec3 normal{0};      // unit surface normal, facing the ray's origin
    float distance = 0;  // m from the ray's origin to point
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the body the collider is attached to, or null (static)
    Transform* transform = nullptr;  // the body's transform when there is a body, else the collider's
};

}  // namespace host
