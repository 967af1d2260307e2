/*
 * Models a capsule as a straight segment with a radius around it. scaledDimensions turns the
 * settings and a scale into those two numbers, and the shape, bounds, volume and nearest point are
 * all built from them, so they agree on the capsule's size. Setters clamp their input and then
 * call shapeChanged.
 */
#include "host/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "host/content/Reflect.h"
#include "host/physics/detail/ShapeLimits.h"

namespace host {

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
    using C = CapsuleCollider;
    r.base<Collider>().field("center", &C::center_).field("radius", &C::radius_).field("height", &C::height_);
    r.field("direction", &C::direction_);
}

void CapsuleCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::max(height, 0.0f);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

// The larger scale across the axis sets the radius, and the caps are taken out of the height.
// Radius 0.5 and height 2 along Y at scale 1 give radius 0.5 and half segment 0.5; at scale (2, 1,
// 3) the radius is 1.5 and the half segment stops at 0, leaving a sphere.
void CapsuleCollider::scaledDimensions(Vec3 scale, float& radius, float& halfSegment) const {
    const int d = axis(), a = (d + 1) % 3, b = (d + 2) % 3;
    radius = std::max(radius_ * std::max(scale[a], scale[b]), bullet::kMinExtent);
    halfSegment = std::max(height_ * scale[d] * 0.5f - radius, 0.0f);
}

Vec3 CapsuleCollider::closestPoint(Vec3 point) const {
    float r, half;
    scaledDimensions(absoluteScale(), r, half);
    const Vec3 local = toShapeFrame(point);
    Vec3 onAxis(0);
    onAxis[axis()] = std::clamp(local[axis()], -half, half);
    const Vec3 d = local - onAxis;
    const float len = glm::length(d);
    // Dividing only when len exceeds r also covers a point on the axis, where len is 0.
    return len <= r ? point : fromShapeFrame(onAxis + d * (r / len));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(Vec3 scale) const {
    float r, half;
    scaledDimensions(scale, r, half);
    switch (axis()) {
        case kAxisX:
            return std::make_unique<btCapsuleShapeX>(r, half * 2);
        case kAxisZ:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2);
        default:
            return std::make_unique<btCapsuleShape>(r, half * 2);
    }
}

std::optional<Bounds> CapsuleCollider::ownBounds() const {
    float r, half;
    scaledDimensions(absoluteScale(), r, half);
    Vec3 extents(r);
    // The default capsule has extents (0.5, 1, 0.5) before it is turned.
    extents[axis()] = r + half;
    return Bounds::ofTurnedBox(shapePosition(), extents, shapeRotation());
}

float CapsuleCollider::volume(Vec3 scale) const {
    float r, half;
    scaledDimensions(scale, r, half);
    // A cylinder of length 2 * half plus one full sphere for the two caps, with pi * r * r
    // factored out.
    return math::kPi * r * r * (half * 2 + 4.0f / 3.0f * r);
}

}  // namespace host
