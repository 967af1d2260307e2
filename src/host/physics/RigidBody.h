#pragma once

#include <memory>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Transform.h"
#include "host/physics/PhysicsTypes.h"

namespace host {

namespace bullet {
struct BodyState;
}
class PhysicsWorld;
template <class T>
class Reflector;

// Makes its object move under physics. Dynamic bodies fall, are pushed by contacts and take
// forces; kinematic ones move only when told (movePosition/moveRotation or their transform) and
// push dynamic bodies aside. The body's shape is every collider on its object and its children
// up to the next body. Angular values are in radians.
class RigidBody final : public Component, public TransformListener {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // kg, at least 1e-4
    float drag() const { return drag_; }
    void setDrag(float drag);  // 1/s, linear damping: v *= 1 / (1 + drag * dt) per step
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);  // 1/s, the same for the angular velocity
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned constraints);  // RigidBodyConstraints flags
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    // Below both speeds for 2 s a body falls asleep.
    void setSleepThresholds(float linear, float angular);  // m/s, rad/s

    // Centre of mass in the object's frame: the volume-weighted centre of its colliders unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;  // m/s
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // rad/s, about the world axes
    void setAngularVelocity(Vec3 angularVelocity);
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `center`: along the line from (center - up * upwardsModifier) to
    // the centre of mass, `force` scaled down linearly from the full value at the centre to 0 at
    // `radius`, distance measured to the nearest point of the body's colliders. Radius 0 pushes
    // with the full force at any distance.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Kinematic: moves there during the next step (with the matching velocity, so it pushes
    // what it meets). Dynamic: placed there at the next step.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    Vec3 position() const;
    Quat rotation() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void onTransformChanged(Transform& transform) override;

    bullet::BodyState* state() const { return state_.get(); }

    // Fields in content files: mass, drag, angularDrag, useGravity, isKinematic, constraints
    // (RigidBodyConstraints bits), collisionDetectionMode ("Discrete" or "Continuous"),
    // automaticCenterOfMass, centerOfMass.
    static void reflect(Reflector<RigidBody>& r);

private:
    friend class PhysicsWorld;
    void settingsChanged();
    // The physics state brought up to date with pending changes, or null.
    bullet::BodyState* live() const;

    float mass_ = 1;             // kg
    float drag_ = 0;             // 1/s
    float angularDrag_ = 0.05f;  // 1/s
    bool useGravity_ = true;
    bool kinematic_ = false;
    unsigned constraints_ = kConstraintNone;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    float sleepLinear_ = 0.15f;   // m/s
    float sleepAngular_ = 0.15f;  // rad/s
    bool autoCenterOfMass_ = true;
    Vec3 centerOfMass_{0};                      // object frame, scaled units; used when not automatic
    Vec3 velocity_{0};                          // m/s, kept while not in a physics world
    Vec3 angularVelocity_{0};                   // rad/s
    std::unique_ptr<bullet::BodyState> state_;  // while in a physics world
};

}  // namespace host
