#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace host::bullet {

// Contacts between a box and a TerrainShape without a GJK run per triangle: each box corner
// against the surface below it, and each terrain sample inside the box against the box face it
// is nearest to. A resting or driving box meets the ground through exactly these, at a small
// fraction of the cost; see the note at the end.
class BoxTerrainAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    BoxTerrainAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
    ~BoxTerrainAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_;
    bool ownManifold_;
};

}  // namespace host::bullet

// Note
// What the sampling misses is a terrain edge crossing a box edge with neither end inside the
// other shape: the box sinks at most until a sample enters it (a cell's height change), which
// the ground of a battlefield keeps small. Only boxes take this path; spheres and capsules use
// Bullet's own sphere-triangle and convex tests.
