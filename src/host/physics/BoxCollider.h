#pragma once

#include "host/physics/Collider.h"

namespace host {

// A box, centred on `center` in the object's frame and scaled with the object.
class BoxCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);  // m on each local axis, before the object's scale

    Vec3 closestPoint(Vec3 point) const override;
    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3 scale) const override { return center_ * scale; }
    float volume(Vec3 scale) const override;

    // Fields in content files: those of Collider, center, size.
    static void reflect(Reflector<BoxCollider>& r);

private:
    Vec3 center_{0};
    Vec3 size_{1};
};

}  // namespace host
