#pragma once

#include <vector>

#include "host/physics/PhysicsTypes.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RaycastHit.h"

namespace host {

class Collider;

// Physics queries and settings of the current world (World::current()), for game code.
class Physics final {
public:
    static constexpr int kDefaultRaycastLayers = layers::kDefaultRaycastLayers;
    static constexpr int kAllLayers = layers::kAll;
    static constexpr int kIgnoreRaycastLayer = layers::kIgnoreRaycast;
    static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

    static PhysicsWorld& world();

    // Whether the ray (origin, direction, maxDistance in m) hits a collider on the mask's layers.
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, filling `hit` with the nearest hit.
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, one hit each, in the engine's order (not sorted).
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);  // m/s²
    // Whether queries report triggers unless told otherwise; false by default.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};

}  // namespace host
