/*
 * Derives a box's Bullet shape, volume and nearest point from the absolute size times the scale,
 * and reports changed settings through shapeChanged.
 */
#include "host/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "host/content/Reflect.h"
#include "host/physics/detail/BulletMath.h"
#include "host/physics/detail/ShapeLimits.h"

namespace host {

void BoxCollider::reflect(Reflector<BoxCollider>& r) {
    r.base<Collider>().field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = glm::abs(size);
    shapeChanged();
}

// In the shape's frame a turned box is axis-aligned, so a clamp is enough: with half size (1, 1,
// 1), local (3, 0.5, 0) becomes (1, 0.5, 0).
Vec3 BoxCollider::closestPoint(Vec3 point) const {
    const Vec3 half = glm::abs(size_) * absoluteScale() * 0.5f;
    return fromShapeFrame(glm::clamp(toShapeFrame(point), -half, half));
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(Vec3 scale) const {
    // The lower limit gives a box with a zero side some thickness in Bullet.
    const Vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vec3(bullet::kMinExtent));
    return std::make_unique<btBoxShape>(bullet::toBt(half));
}

float BoxCollider::volume(Vec3 scale) const {
    const Vec3 s = glm::abs(size_) * scale;
    return s.x * s.y * s.z;
}

}  // namespace host
