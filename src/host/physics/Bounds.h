#pragma once

#include "host/core/Math.h"

namespace host {

// Axis-aligned box in world space, as centre and half size.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half size, >= 0 on each axis

    static Bounds fromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    // The box around a box of half size `half` turned by `rotation` about `center`.
    static Bounds ofTurnedBox(Vec3 center, Vec3 half, Quat rotation) {
        const Mat3 turn = glm::mat3_cast(rotation);
        return {center, glm::abs(turn[0]) * half.x + glm::abs(turn[1]) * half.y + glm::abs(turn[2]) * half.z};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool intersects(const Bounds& o) const {
        const Vec3 d = glm::abs(o.center - center);
        const Vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

}  // namespace host
