#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "host/core/Math.h"

namespace host {
class Collider;
}

namespace host::bullet {

// What a query may report: layers in the mask (read live from the objects) and triggers only
// when asked.
struct QueryFilter {
    int layerMask = -1;
    bool triggers = false;
    bool accepts(const Collider& collider) const;
    bool mayContain(const btCollisionObject* object) const;
};

// One ray hit as Bullet reports it.
struct RawHit {
    Collider* collider = nullptr;
    float fraction = 1;  // along the tested segment
    Vec3 normal{0};      // world space, not normalised
};

// Nearest accepted hit.
class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRay(QueryFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
    RawHit hit;

private:
    QueryFilter filter_;
};

// Every accepted hit, in the order Bullet finds them.
class AllRays final : public btCollisionWorld::RayResultCallback {
public:
    explicit AllRays(QueryFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
    std::vector<RawHit> hits;

private:
    QueryFilter filter_;
};

// Colliders intersecting a probe object, each once, in the order Bullet finds them.
class ProbeContacts final : public btCollisionWorld::ContactResultCallback {
public:
    ProbeContacts(QueryFilter filter, const btCollisionObject* probe);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB) override;
    std::vector<Collider*> colliders;

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
};

}  // namespace host::bullet
