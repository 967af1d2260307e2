#pragma once

#include <algorithm>

#include "host/physics/Collider.h"

namespace host {

// A capsule around `center` along one local axis: `height` is the whole length, caps included.
class CapsuleCollider final : public Collider {
public:
    enum Axis { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);  // m, before the object's scale
    float height() const { return height_; }
    void setHeight(float height);  // m, before the object's scale
    int direction() const { return direction_; }
    void setDirection(int axis);  // kAxisX, kAxisY or kAxisZ

    Vec3 closestPoint(Vec3 point) const override;
    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3 scale) const override { return center_ * scale; }
    float volume(Vec3 scale) const override;
    std::optional<Bounds> ownBounds() const override;

    // Fields in content files: those of Collider, center, radius, height, direction (0, 1, 2).
    static void reflect(Reflector<CapsuleCollider>& r);

private:
    // Radius and half the straight part's length at `scale`.
    void scaledDimensions(Vec3 scale, float& radius, float& halfSegment) const;
    int axis() const { return std::clamp(direction_, 0, 2); }  // a file may say anything

    Vec3 center_{0};
    float radius_ = 0.5f;  // m
    float height_ = 2.0f;  // m
    int direction_ = kAxisY;
};

}  // namespace host
