#pragma once

#include <btBulletDynamicsCommon.h>

#include "host/core/Math.h"

// Conversions between the game's glm types and Bullet's. Both apply quaternions the same way, so
// the numbers pass through unchanged; only the renderer reads the axes as left-handed.
namespace host::bullet {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toGlm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

inline bool samePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] && a.getBasis()[1] == b.getBasis()[1] &&
           a.getBasis()[2] == b.getBasis()[2];
}

}  // namespace host::bullet
