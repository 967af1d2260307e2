#include "host/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "host/physics/detail/ShapeLimits.h"

namespace host {

namespace {
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }
}  // namespace

void SphereCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shapeChanged();
}

float SphereCollider::scaledRadius() const { return radius_ * largest(absoluteScale()); }

Vec3 SphereCollider::closestPoint(Vec3 point) const {
    const Vec3 c = shapePosition();
    const Vec3 d = point - c;
    const float r = scaledRadius();
    const float len = glm::length(d);
    return len <= r ? point : c + d * (r / len);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(std::max(radius_ * largest(scale), bullet::kMinExtent));
}

float SphereCollider::volume(Vec3 scale) const {
    const float r = radius_ * largest(scale);
    return 4.0f / 3.0f * math::kPi * r * r * r;
}

}  // namespace host
