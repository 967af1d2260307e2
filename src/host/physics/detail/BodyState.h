#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/core/Math.h"
#include "host/physics/detail/ObjectInfo.h"

class btCompoundShape;
class btRigidBody;

namespace host {
class Collider;
class PhysicsWorld;
}  // namespace host

namespace host::bullet {

// A rigid body's part in a physics world, alive while the body is enabled and active. The
// Bullet body's frame is the object's position and rotation moved to the centre of mass.
struct BodyState {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectInfo info;
    std::vector<Collider*> colliders;  // compound children, in child order
    std::vector<Collider*> triggers;   // standalone triggers that follow the body
    Vec3 com{0};                       // m, centre of mass in the object's unscaled frame
    btTransform synced;                // Bullet pose last exchanged with the transform
    bool inWorld = false;
    bool structureDirty = true;      // colliders joined or left, or a child's shape changed
    bool childPosesDirty = false;    // a child collider moved relative to the body
    bool poseDirty = false;          // the body's transform was moved by code
    bool massDirty = true;           // mass, kinematic flag, constraints, damping...
    bool queued = false;             // in the world's dirty list
    std::size_t listIndex = 0;       // in the world's body list
    Vec3 preStepVelocity{0};         // m/s, before the last step (for collision reports)
    Vec3 preStepAngularVelocity{0};  // rad/s
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0};
    Quat moveRotation{1, 0, 0, 0};
    Vec3 pendingAngularAcceleration{0};  // rad/s², added over the next step
    float dampingStep = 0;               // s, step length the damping was converted for
};

}  // namespace host::bullet
