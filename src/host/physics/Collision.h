#pragma once

#include <vector>

#include "host/core/Math.h"

namespace host {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// One point of a contact, seen from the receiving side.
struct ContactPoint {
    Vec3 point{0};         // world space, midway between the two surfaces
    Vec3 normal{0};        // unit, from the other collider toward this one
    float separation = 0;  // m; negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact that started in the last physics step, handed to OnCollisionEnter of each side. The
// "other" fields name the collider that was touched. Pointers are valid during the callback and,
// as destruction is deferred, until the end of the frame.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    RigidBody* rigidbody = nullptr;      // the other collider's body, or null when it is static
    SceneObject* sceneObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;      // the other body's transform, or the other collider's
    Collider* thisCollider = nullptr;    // the receiving side's collider
    Vec3 point{0};                       // first contact point, world space
    Vec3 normal{0};                      // first contact normal, from the other toward this side
    Vec3 relativeVelocity{0};  // m/s, other side's velocity minus this side's, at the contact, before the step
    Vec3 impulse{0};           // N·s the solver applied to this side in the step
    std::vector<ContactPoint> contacts;  // at most 4 per touching shape pair
};

}  // namespace host
