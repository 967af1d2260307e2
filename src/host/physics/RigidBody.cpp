/*
 * Gives an object's settings, velocities and pushes to the Bullet body that simulates it. Enabling
 * registers with the PhysicsWorld and disabling unregisters; state_ exists only in between, and
 * most methods branch on it. Setters store the value in a field and queue the body, so Bullet sees
 * the change at the next flush. Forces and velocity writes go through live(), which flushes first
 * and then acts on the Bullet body directly. Moves on a simulated body are only recorded as
 * targets, which the next step picks up.
 */
#include "host/physics/RigidBody.h"

#include <algorithm>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BodyState.h"
#include "host/physics/detail/BulletMath.h"

namespace host {

// This must stand before reflect(), whose collisionDetectionMode field needs the names; the
// strings are the spellings used in content files.
template <>
struct EnumNames<CollisionDetectionMode> {
    static constexpr std::array<std::pair<CollisionDetectionMode, const char*>, 2> values{
        {{CollisionDetectionMode::Discrete, "Discrete"}, {CollisionDetectionMode::Continuous, "Continuous"}}};
};

using bullet::toBt;
using bullet::toGlm;

// The fields are bound to the members themselves, so a loaded value does not pass through the
// clamps in the setters. Sleep thresholds have no field here.
void RigidBody::reflect(Reflector<RigidBody>& r) {
    using B = RigidBody;
    r.field("mass", &B::mass_).field("drag", &B::drag_).field("angularDrag", &B::angularDrag_);
    r.field("useGravity", &B::useGravity_).field("isKinematic", &B::kinematic_).field("constraints", &B::constraints_);
    r.field("collisionDetectionMode", &B::detection_);
    r.field("automaticCenterOfMass", &B::autoCenterOfMass_).field("centerOfMass", &B::centerOfMass_);
}

// Constructor and destructor are defined here because the header only forward-declares BodyState,
// and unique_ptr needs the complete type to delete it.
RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (SceneObject* o = sceneObject()) PhysicsWorld::of(o->world()).addBody(*this);
}

// Leaves through the world kept in state_, so no lookup is needed; without state_ there is nothing
// to remove.
void RigidBody::OnDisable() {
    if (state_) state_->world->removeBody(*this);
}

// PhysicsWorld decides what the notice means: a move from outside teleports the body, while one
// caused by its own write-back is ignored.
void RigidBody::onTransformChanged(Transform&) {
    if (state_) state_->world->bodyMoved(*this);
}

void RigidBody::settingsChanged() {
    if (state_) state_->world->bodySettingsChanged(*this);
}

// Flushing first means a force applied right after setMass or a transform change acts on the
// updated body. Callers use a null result to mean "not simulated" and fall back to the stored
// fields or do nothing.
bullet::BodyState* RigidBody::live() const {
    if (state_) state_->world->flush();
    return state_.get();
}

void RigidBody::setMass(float mass) {
    // Bullet treats mass 0 as a static body, so the floor keeps a dynamic body dynamic: setMass(0)
    // stores 0.0001.
    mass_ = std::max(mass, 1e-4f);
    settingsChanged();
}

void RigidBody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    settingsChanged();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    settingsChanged();
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    settingsChanged();
}

void RigidBody::setConstraints(unsigned constraints) {
    // Bits outside kFreezeAll are dropped, so constraints() may return less than was passed in.
    constraints_ = constraints & kFreezeAll;
    settingsChanged();
}

void RigidBody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    settingsChanged();
}

void RigidBody::setSleepThresholds(float linear, float angular) {
    sleepLinear_ = std::max(linear, 0.0f);
    sleepAngular_ = std::max(angular, 0.0f);
    settingsChanged();
}

// ---- centre of mass

Vec3 RigidBody::centerOfMass() const {
    if (!autoCenterOfMass_ || !live()) return centerOfMass_;
    // The state's centre already includes the object's scale, so it is divided out: 2 along y at y
    // scale 4 gives 0.5. A zero scale axis divides by 1 instead.
    const Vec3 scale = transform()->lossyScale();
    const Vec3 s(scale.x != 0 ? scale.x : 1, scale.y != 0 ? scale.y : 1, scale.z != 0 ? scale.z : 1);
    return state_->com / s;
}

// Changing the centre marks the structure dirty instead of calling settingsChanged(), since more
// than plain settings has to be redone at the next flush.
void RigidBody::setCenterOfMass(Vec3 local) {
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    if (state_) {
        state_->structureDirty = true;
        state_->world->queue(*this);
    }
}

void RigidBody::resetCenterOfMass() {
    autoCenterOfMass_ = true;
    if (state_) {
        state_->structureDirty = true;
        state_->world->queue(*this);
    }
}

Vec3 RigidBody::worldCenterOfMass() const {
    const Transform* t = transform();
    if (!t) return Vec3(0);
    // Only position and rotation are applied because com is already scaled; transformPoint here
    // would scale it twice. The fallback below uses the unscaled field, so there it is right.
    if (live()) return t->position() + t->rotation() * state_->com;
    return t->transformPoint(centerOfMass_);
}

// ---- velocity

Vec3 RigidBody::velocity() const { return state_ ? toGlm(state_->body->getLinearVelocity()) : velocity_; }

// Outside a physics world the value is only stored. A kinematic body ignores the call, and a zero
// velocity does not wake a sleeping body.
void RigidBody::setVelocity(Vec3 velocity) {
    if (!live()) {
        velocity_ = velocity;
        return;
    }
    if (kinematic_) return;
    state_->body->setLinearVelocity(toBt(velocity));
    if (velocity != Vec3(0)) state_->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return state_ ? toGlm(state_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 angularVelocity) {
    if (!live()) {
        angularVelocity_ = angularVelocity;
        return;
    }
    if (kinematic_) return;
    state_->body->setAngularVelocity(toBt(angularVelocity));
    if (angularVelocity != Vec3(0)) state_->body->activate(true);
}

// Adds the turning part, angular velocity × arm from the centre of mass. At rest but spinning at
// (0, 2, 0), a point 3 m along x moves at (0, 0, -6).
Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// ---- forces

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    if (!live() || kinematic_) return;
    btRigidBody& b = *state_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(toBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(toBt(force * mass_));
            break;
    }
    b.activate(true);
}

void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    addForce(transform()->transformDirection(localForce), mode);
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    if (!live() || kinematic_) return;
    btRigidBody& b = *state_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Kept in the state and applied by the world just before Bullet steps, so several
            // calls add up.
            state_->pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses Bullet's angular factor, so it is multiplied
            // in here to keep frozen axes from turning.
            b.setAngularVelocity(b.getAngularVelocity() + toBt(torque) * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
    addTorque(transform()->transformDirection(localTorque), mode);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    if (!live() || kinematic_) return;
    btRigidBody& b = *state_->body;
    // Bullet expects the arm relative to the centre of mass, in world axes. In the
    // mass-independent modes only the linear part is free of mass; the spin still depends on the
    // inertia.
    const btVector3 arm = toBt(worldPosition - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(toBt(force), arm);
            break;
        case ForceMode::Acceleration:
            b.applyForce(toBt(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(toBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(toBt(force * mass_), arm);
            break;
    }
    b.activate(true);
}

void RigidBody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (!live() || kinematic_) return;
    const Vec3 com = worldCenterOfMass();
    float distance = std::numeric_limits<float>::max();
    // A centre inside a sphere collider gives distance 0 and so the full force. With no colliders
    // the centre of mass stands in.
    for (const Collider* c : state_->colliders)
        distance = std::min(distance, glm::distance(c->closestPoint(center), center));
    if (state_->colliders.empty()) distance = glm::distance(com, center);
    if (radius > 0 && distance >= radius) return;
    // With radius 10 and distance 4 the scale is 0.6, so a force of 500 pushes with 300.
    const float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the origin tilts the push upwards without changing the distance used above. For a
    // centre of mass 3 m along x and a modifier of 4, the direction is (0.6, 0.8, 0). If both
    // points coincide there is no direction, and the push goes straight up.
    Vec3 direction = math::normalized(com - (center - math::kUp * upwardsModifier));
    if (direction == Vec3(0)) direction = math::kUp;
    addForce(direction * (force * scale), mode);
}

// ---- moving

void RigidBody::movePosition(Vec3 position) {
    if (!state_) {
        if (transform()) transform()->setPosition(position);
        return;
    }
    state_->hasMovePosition = true;
    state_->movePosition = position;
}

void RigidBody::moveRotation(Quat rotation) {
    if (!state_) {
        if (transform()) transform()->setRotation(rotation);
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = math::normalize(rotation);
}

Vec3 RigidBody::position() const { return transform() ? transform()->position() : Vec3(0); }
Quat RigidBody::rotation() const { return transform() ? transform()->rotation() : math::identity(); }

// ---- sleep

void RigidBody::sleep() {
    if (!live() || kinematic_) return;
    btRigidBody& b = *state_->body;
    // Velocities are cleared so that the body does not resume its old motion when something wakes
    // it.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (state_ && !kinematic_) state_->body->activate(true);
}

bool RigidBody::isSleeping() const { return state_ && state_->body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace host
