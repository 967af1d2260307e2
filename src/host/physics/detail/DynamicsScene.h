/*
 * Builds, owns and lends out the Bullet objects that step one simulation. They are declared in
 * dependency order: the dispatcher is built from the configuration, and the world from the four
 * before it. Bullet links them by raw pointer, so references handed out here are valid only while
 * the scene lives.
 */
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "host/physics/detail/BoxTerrainAlgorithm.h"

namespace host::bullet {

// The Bullet objects behind one PhysicsWorld, each world with its own broadphase.
class DynamicsScene final {
public:
    // The pair cache keeps the filter's address, so the filter must outlive the scene.
    explicit DynamicsScene(btOverlapFilterCallback& filter);
    ~DynamicsScene();
    DynamicsScene(const DynamicsScene&) = delete;
    DynamicsScene& operator=(const DynamicsScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    btDbvtBroadphase& broadphase() { return *broadphase_; }
    const btDbvtBroadphase& broadphase() const { return *broadphase_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

private:
    BoxTerrainAlgorithm::CreateFunc boxTerrain_;  // outlives the dispatcher
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace host::bullet
