#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Transform.h"
#include "host/physics/Bounds.h"

class btCollisionShape;

namespace host {

namespace bullet {
struct ColliderState;
}
class PhysicsWorld;
class RigidBody;
template <class T>
class Reflector;

// Base of every collider: a shape on a scene object. A collider joins the nearest enabled
// RigidBody on its object or a parent (several colliders make one compound body); with no body
// it is static. A trigger reports overlaps instead of pushing back. While enabled and active it
// is in its world's PhysicsWorld, made on demand.
class Collider : public Component, public TransformListener {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isEnabledSelf() const override { return enabled_; }

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // The body this collider moves with, or null when it is static (or not in a physics world).
    RigidBody* attachedRigidbody() const;
    // World-space bounding box of the shape at its current pose.
    Bounds bounds() const;
    // Nearest point of the shape to `point`, world space; `point` itself when inside. Terrain and
    // mesh colliders answer `point`.
    virtual Vec3 closestPoint(Vec3 point) const { return point; }

    void OnEnable() override;
    void OnDisable() override;
    void onTransformChanged(Transform& transform) override;

    // Engine side, used by PhysicsWorld.
    // A new shape for the current settings at the object's (absolute) scale; null when the
    // settings make no shape.
    virtual std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const = 0;
    // Where the shape's origin sits in the object's frame, the object's (signed) scale applied.
    virtual Vec3 shapeOrigin(Vec3 scale) const = 0;
    // World bounds of shapes simple enough to need no physics library. They come from our own
    // arithmetic, so they are the same on every CPU: the library is built with per-CPU flags and
    // its boxes differ in the last bits, which would change navmesh cache keys between CPUs.
    virtual std::optional<Bounds> ownBounds() const { return std::nullopt; }
    // m³, weights this collider's centre in its body's centre of mass.
    virtual float volume(Vec3 scale) const = 0;
    // Terrain and triangle meshes are static whatever bodies lie above them.
    virtual bool canJoinBody() const { return true; }
    // World pose of the shape's origin.
    Vec3 shapePosition() const;
    Quat shapeRotation() const;
    Vec3 absoluteScale() const;
    bullet::ColliderState* state() const { return state_.get(); }

    // Fields in content files: enabled, isTrigger.
    static void reflect(Reflector<Collider>& r);

protected:
    Collider();
    // Subclasses call this after changing a shape setting.
    void shapeChanged();
    // `point` in the shape's frame and back, for closestPoint.
    Vec3 toShapeFrame(Vec3 worldPoint) const;
    Vec3 fromShapeFrame(Vec3 local) const;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    bool trigger_ = false;
    std::unique_ptr<bullet::ColliderState> state_;  // while in a physics world
};

}  // namespace host
