#pragma once

#include "host/physics/Collider.h"

namespace host {

// A sphere around `center`; the object's largest scale axis scales the radius.
class SphereCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);  // m, before the object's scale

    float scaledRadius() const;  // m
    Vec3 closestPoint(Vec3 point) const override;
    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3 scale) const override { return center_ * scale; }
    float volume(Vec3 scale) const override;
    std::optional<Bounds> ownBounds() const override;

    // Fields in content files: those of Collider, center, radius.
    static void reflect(Reflector<SphereCollider>& r);

private:
    Vec3 center_{0};
    float radius_ = 0.5f;  // m
};

}  // namespace host
