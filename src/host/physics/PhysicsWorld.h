#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Service.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/RaycastHit.h"

namespace host {

namespace bullet {
class CollisionFilter;
class ContactTracker;
class DynamicsScene;
}  // namespace bullet
class Collider;
class DebugLineSink;
class RigidBody;
class World;

// The physics of one World: one Bullet dynamics world with its own broadphase, stepped by the
// world's fixed steps. Made on demand by the first collider or body (PhysicsWorld::of), found by
// world.service<PhysicsWorld>(). Game code usually goes through the Physics facade.
class PhysicsWorld final : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The world's physics, added as a service on first use.
    static PhysicsWorld& of(World& world);

    World& world() const { return world_; }

    // One fixed step: see the note at the end of this header.
    void OnPhysicsStep(float dt) override;
    // Objects of an unloading scene leave without trigger exits.
    void OnSceneUnloading() override;
    void OnSceneLoaded() override;
    void OnFrameStart() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);  // m/s²

    // Layers whose colliders pass through each other (both orders).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Two colliders that pass through each other; forgotten when either leaves the simulation.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;

    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers; false by default.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // First collider along the ray within maxDistance (m) on the mask's layers; a ray starting
    // inside a collider does not report that collider.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit* hit = nullptr, float maxDistance = kUnlimited,
                 int layerMask = layers::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, one hit each, in the order the engine finds them (not sorted
    // by distance).
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                       int layerMask = layers::kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, each once.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = layers::kAll,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Outlines of every collider in the simulation; heightfields and meshes draw all their triangles.
    void drawColliders(DebugLineSink& sink, bool includeTerrain = true);

    std::int64_t stepCount() const { return stepCount_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // True while the step writes body poses back to transforms (their change notices are ours).
    bool writingBack() const { return writingBack_; }

private:
    friend class Collider;
    friend class RigidBody;
    friend class bullet::CollisionFilter;

    // Component side.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderMoved(Collider& collider);
    void colliderReshaped(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyMoved(RigidBody& body);
    void bodySettingsChanged(RigidBody& body);

    // Brings Bullet up to date with every change made since the last call.
    void flush();
    void prepareQuery();
    void queue(Collider& collider);
    void queue(RigidBody& body);
    void syncCollider(Collider& collider);
    RigidBody* findBody(const Collider& collider) const;
    void attach(Collider& collider, RigidBody* body);
    void detach(Collider& collider);
    void buildShape(Collider& collider);
    void addStandalone(Collider& collider);
    void removeStandalone(Collider& collider);
    void placeStandalone(Collider& collider);
    void rebuildBody(RigidBody& body);
    void applyBodySettings(RigidBody& body);
    void placeBody(RigidBody& body);
    void updateChildPoses(RigidBody& body);
    void refreshFilterInfo(Collider& collider);
    void refreshFilterInfo(RigidBody& body);
    // The summary of whatever Bullet object carries the collider.
    void refreshOwnerFilterInfo(Collider& collider);
    void refreshPairs(const Collider& a, const Collider& b);
    void refreshLayers();
    void wakePartners(const Collider& collider);
    void prepareBodies(float dt);
    void writeBack();
    float rayLength(Vec3 origin, Vec3 direction, float maxDistance) const;
    bool hitsTriggers(QueryTriggerInteraction triggers) const;

    World& world_;
    std::unique_ptr<bullet::CollisionFilter> filter_;
    std::unique_ptr<bullet::DynamicsScene> scene_;
    std::unique_ptr<bullet::ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<RigidBody*> dirtyBodies_;
    Vec3 gravity_{0, -9.81f, 0};
    std::uint64_t nextId_ = 1;
    std::int64_t stepCount_ = 0;
    bool queriesHitTriggers_ = false;
    bool writingBack_ = false;
    bool bodyAabbsStale_ = false;  // bodies moved in a step; the broadphase still has their old boxes
    bool layerMatrixChanged_ = false;
    bool unloading_ = false;  // between OnSceneUnloading and the new scene
};

}  // namespace host

// Notes: one place of truth per phase
// - Between steps the transform is the truth. A set call on a transform that carries a collider
//   or a body (or on an ancestor) moves the Bullet object before the next step or query: a body
//   is teleported (keeping its velocity) and woken; a static collider is moved and the bodies
//   it touched are woken.
// - A fixed step (World calls Service::OnPhysicsStep after every Behaviour::OnPhysicsStep, and
//   never while the time scale is 0) runs, in this order:
//   1. pending changes reach Bullet (shapes, compounds, masses, layers, moved transforms);
//   2. movePosition/moveRotation targets and angular accelerations are applied;
//   3. Bullet steps once by dt;
//   4. Bullet is the truth: every body Bullet moved (dynamic ones, kinematic ones told to move)
//      is written back to its transform; the change notices this causes are ignored, and
//      triggers riding on a body are moved along with it;
//   5. trigger exits, then enters and stays, then collision enters are sent, to every
//      Behaviour on each collider's object and on its body's object.
// - Trigger and contact state come from the contact manifolds after the step, never from a
//   broadphase pair cache (its pairs outlive the overlap). A collider that is disabled,
//   deactivated or destroyed ends its trigger overlaps at once: the other side gets
//   OnTriggerExit during the OnDisable, while both still exist (objects being destroyed hear
//   nothing). A scene swap or the world's end removes its objects without exits.
// - Pairs that report: a trigger with any collider when at least one side moves with a body
//   (dynamic or kinematic); two solid colliders when at least one is on a dynamic body. The
//   layer matrix and ignored pairs apply to both; colliders of the same body never pair.
