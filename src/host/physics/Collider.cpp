/*
 * Ties a collider to its PhysicsWorld and supplies the pose arithmetic its subclasses share.
 * Enabling registers the collider; after that state_ is the sign that it is in a physics world,
 * and changes to its transform or shape are passed on only while state_ is set. Reads that depend
 * on the body or the built shape flush the world first, so pending changes are counted.
 */
#include "host/physics/Collider.h"

#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletMath.h"
#include "host/physics/detail/ColliderState.h"

namespace host {

void Collider::reflect(Reflector<Collider>& r) {
    r.field("enabled", &Collider::enabled_).field("isTrigger", &Collider::trigger_);
}

// Constructor and destructor are defined here because the unique_ptr to ColliderState needs the
// complete type to delete it.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshEnabledState();
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    state_->world->flush();  // a parent may have changed since the last step
    // state_ is read afresh after the flush, not carried over from before it.
    return state_ ? state_->body : nullptr;
}

// Tries three sources in order: the collider's own arithmetic, the shape already built in the
// physics world, then a temporary shape made for this call. If none is available the result is a
// box of zero size at the object's position.
Bounds Collider::bounds() const {
    if (state_) state_->world->flush();  // settings changed since the shape was built
    if (transform())
        if (const std::optional<Bounds> own = ownBounds()) return *own;
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = state_ ? state_->shape.get() : nullptr;
    if (!shape && transform()) {
        temporary = createShape(absoluteScale());
        shape = temporary.get();
    }
    if (!shape) return {transform() ? transform()->position() : Vec3(0), Vec3(0)};
    btVector3 min, max;
    shape->getAabb(bullet::pose(shapePosition(), shapeRotation()), min, max);
    return Bounds::fromMinMax(bullet::toGlm(min), bullet::toGlm(max));
}

void Collider::OnEnable() {
    if (SceneObject* o = sceneObject()) PhysicsWorld::of(o->world()).addCollider(*this);
}

void Collider::OnDisable() {
    if (state_) state_->world->removeCollider(*this);
}

void Collider::onTransformChanged(Transform&) {
    if (state_) state_->world->colliderMoved(*this);
}

void Collider::shapeChanged() {
    if (state_) state_->world->colliderReshaped(*this);
}

Vec3 Collider::absoluteScale() const { return transform() ? glm::abs(transform()->lossyScale()) : Vec3(1); }

// The offset takes the signed scale while shape sizes take the absolute one: on an object scaled
// by -2 in x, a centre at x = 1 lands at -2 before rotation.
Vec3 Collider::shapePosition() const {
    const Transform* t = transform();
    if (!t) return shapeOrigin(Vec3(1));
    return t->position() + t->rotation() * shapeOrigin(t->lossyScale());
}

Quat Collider::shapeRotation() const { return transform() ? transform()->rotation() : math::identity(); }

// Only position and rotation are undone, not scale, so callers compare the result with scaled
// dimensions.
Vec3 Collider::toShapeFrame(Vec3 worldPoint) const {
    return glm::inverse(shapeRotation()) * (worldPoint - shapePosition());
}

Vec3 Collider::fromShapeFrame(Vec3 local) const { return shapePosition() + shapeRotation() * local; }

}  // namespace host
