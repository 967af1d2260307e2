/*
 * Filters and collects the results of ray and overlap queries. Bullet first asks needsCollision
 * for each broadphase candidate, a coarse test of the whole object, then reports hits to
 * addSingleResult, which finds the collider and filters again. The closest ray shortens itself at
 * each hit, while the other two callbacks gather one entry per collider. Each callback accumulates
 * results, so a new query needs a new one.
 */
#include "host/physics/detail/QueryCallbacks.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "host/core/SceneObject.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/RigidBody.h"
#include "host/physics/detail/BodyState.h"
#include "host/physics/detail/BulletMath.h"
#include "host/physics/detail/ObjectInfo.h"

namespace host::bullet {

namespace {

const btCollisionObject* objectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The child a ray hit: compounds name it as the "triangle" of the local shape info.
Collider* rayCollider(const btCollisionWorld::LocalRayResult& r) {
    // Without shape info index 0 is used, which a standalone object ignores.
    const ObjectInfo* info = infoOf(r.m_collisionObject);
    if (!info) return nullptr;
    return info->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
}

// A normal given in object space is only rotated, since a direction has no position to translate.
Vec3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorldSpace) {
    return toGlm(inWorldSpace ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
}

// Rays see the outer side of triangles only, and nothing they start inside of.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces;

}  // namespace

bool QueryFilter::accepts(const Collider& collider) const {
    if (collider.isTrigger() && !triggers) return false;
    // A collider with no scene object has no layer to test and passes whatever the mask.
    return !collider.sceneObject() || layers::inMask(collider.sceneObject()->layer(), layerMask);
}

bool QueryFilter::mayContain(const btCollisionObject* object) const {
    const ObjectInfo* info = infoOf(object);
    if (!info) return false;
    if (info->collider) return accepts(*info->collider);
    if (!info->body || !info->body->state()) return false;
    const auto& children = info->body->state()->colliders;
    // One acceptable child lets the whole compound through, so the hit itself must be checked
    // again with accepts.
    return std::any_of(children.begin(), children.end(), [this](const Collider* c) { return accepts(*c); });
}

ClosestRay::ClosestRay(QueryFilter filter) : filter_(filter) { m_flags = kRayFlags; }

bool ClosestRay::needsCollision(btBroadphaseProxy* proxy) const { return filter_.mayContain(objectOf(proxy)); }

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    Collider* c = rayCollider(r);
    // Rejected hits return the unchanged fraction, so they never hide something farther along the
    // ray. A fraction of 0 means the ray starts on the surface and is not a hit.
    if (!c || !filter_.accepts(*c) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) {
        return m_closestHitFraction;
    }
    // Bullet skips what lies beyond this fraction: after a hit at 0.4, one at 0.7 no longer
    // counts.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = {c, static_cast<float>(r.m_hitFraction), worldNormal(r, normalInWorldSpace)};
    return m_closestHitFraction;
}

AllRays::AllRays(QueryFilter filter) : filter_(filter) { m_flags = kRayFlags; }

bool AllRays::needsCollision(btBroadphaseProxy* proxy) const { return filter_.mayContain(objectOf(proxy)); }

btScalar AllRays::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    Collider* c = rayCollider(r);
    // The returned fraction is never lowered in this class, so the ray keeps its full length and
    // later hits are still reported.
    if (!c || !filter_.accepts(*c) || r.m_hitFraction <= 0) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    // One hit per collider: a mesh or terrain crossed several times keeps its nearest crossing.
    const auto same = std::find_if(hits.begin(), hits.end(), [c](const RawHit& h) { return h.collider == c; });
    const RawHit hit{c, static_cast<float>(r.m_hitFraction), worldNormal(r, normalInWorldSpace)};
    if (same == hits.end()) {
        // A collider keeps the place of its first report even if a nearer crossing replaces the
        // hit, so the list is not sorted by distance.
        hits.push_back(hit);
    } else if (hit.fraction < same->fraction) {
        *same = hit;
    }
    return m_closestHitFraction;
}

ProbeContacts::ProbeContacts(QueryFilter filter, const btCollisionObject* probe) : filter_(filter), probe_(probe) {}

bool ProbeContacts::needsCollision(btBroadphaseProxy* proxy) const {
    const btCollisionObject* o = objectOf(proxy);
    // The probe may itself be in the world and must not find itself.
    return o != probe_ && filter_.mayContain(o);
}

btScalar ProbeContacts::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                        const btCollisionObjectWrapper* b, int, int indexB) {
    // Bullet also reports points that are close but still apart. Exactly 0 counts as touching.
    if (point.getDistance() > 0) return 0;
    // The probe can be on either side of the pair, so the collider and its child index are both
    // taken from the opposite side.
    const bool probeIsA = a->getCollisionObject() == probe_;
    const ObjectInfo* info = infoOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
    if (!info) return 0;
    Collider* c = info->colliderAt(probeIsA ? indexB : indexA);
    // Several contact points can name the same collider; the search keeps it to one entry.
    if (c && filter_.accepts(*c) && std::find(colliders.begin(), colliders.end(), c) == colliders.end()) {
        colliders.push_back(c);
    }
    return 0;
}

}  // namespace host::bullet
