/*
 * Describes a sphere to the physics code: its Bullet shape, bounds, volume and nearest point, all
 * from one centre and radius. The setters call shapeChanged() so that the simulated shape follows.
 */
#include "host/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "host/content/Reflect.h"
#include "host/physics/detail/ShapeLimits.h"

namespace host {

namespace {
// Bullet spheres cannot be stretched, so one axis must decide: radius 0.5 at scale (1, 3, 2)
// becomes 1.5.
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }
}  // namespace

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    r.base<Collider>().field("center", &SphereCollider::center_).field("radius", &SphereCollider::radius_);
}

void SphereCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shapeChanged();
}

float SphereCollider::scaledRadius() const { return std::max(radius_, 0.0f) * largest(absoluteScale()); }

Vec3 SphereCollider::closestPoint(Vec3 point) const {
    const Vec3 c = shapePosition();
    const Vec3 d = point - c;
    const float r = scaledRadius();
    const float len = glm::length(d);
    // A point inside is its own closest point, which also covers length 0 before the division.
    // Outside, radius 2 and length 5 scale the offset by 0.4.
    return len <= r ? point : c + d * (r / len);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(std::max(std::max(radius_, 0.0f) * largest(scale), bullet::kMinExtent));
}

std::optional<Bounds> SphereCollider::ownBounds() const {
    // Uses the same minimum extent as createShape(), so the bounds still enclose a sphere of tiny
    // radius.
    return Bounds{shapePosition(), Vec3(std::max(scaledRadius(), bullet::kMinExtent))};
}

float SphereCollider::volume(Vec3 scale) const {
    const float r = std::max(radius_, 0.0f) * largest(scale);
    return 4.0f / 3.0f * math::kPi * r * r * r;
}

}  // namespace host
