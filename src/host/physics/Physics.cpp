/*
 * Static front for game code that forwards each query or setting to the current world's
 * PhysicsWorld. world() looks that up on every call and nothing is cached here, so a call made
 * after the current world changes goes to the new one. Settings such as gravity and ignored pairs
 * therefore belong to one world, not to this class.
 */
#include "host/physics/Physics.h"

#include "host/core/World.h"

namespace host {

PhysicsWorld& Physics::world() { return PhysicsWorld::of(World::current()); }

// The null hit pointer asks for a yes or no answer only; the overload below passes the address of
// the caller's hit to the same PhysicsWorld method.
bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return world().raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return world().raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return world().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return world().overlapSphere(center, radius, layerMask, triggers);
}

// Pairs are ignored by collider here and by layer number below.
void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) { world().ignoreCollision(a, b, ignore); }
bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) { return world().getIgnoreCollision(a, b); }
void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    world().ignoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    return world().getIgnoreLayerCollision(layerA, layerB);
}
Vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(Vec3 gravity) { world().setGravity(gravity); }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool hit) { world().setQueriesHitTriggers(hit); }

}  // namespace host
