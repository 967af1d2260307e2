/*
 * Fills one contact manifold for a box on terrain, doing the geometry in the terrain's frame. Box
 * corners are tested against the surface first, then terrain samples against the box, and both
 * passes report through one lambda that converts to world space and to Bullet's body order. The
 * manifold is either handed in or fetched on the first collision, and ownManifold_ records which,
 * deciding whether this object lists, refreshes and releases it.
 */
#include "host/physics/detail/BoxTerrainAlgorithm.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "host/physics/detail/TerrainShape.h"

namespace host::bullet {

BoxTerrainAlgorithm::BoxTerrainAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(manifold), ownManifold_(false) {}

BoxTerrainAlgorithm::~BoxTerrainAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxTerrainAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* BoxTerrainAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The memory comes from the dispatcher, which is also where Bullet returns it, so the object
    // is built in place rather than with plain new.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxTerrainAlgorithm));
    return new (memory) BoxTerrainAlgorithm(ci.m_manifold, ci, body0, body1);
}

void BoxTerrainAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    // The pair can arrive in either order, so the box is recognised by its shape type and the
    // order is remembered for the contact signs.
    const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* boxWrap = boxFirst ? body0 : body1;
    const btCollisionObjectWrapper* terrainWrap = boxFirst ? body1 : body0;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const auto* terrain = dynamic_cast<const TerrainShape*>(terrainWrap->getCollisionShape());
    if (!terrain) return;
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(boxWrap->getCollisionObject(), terrainWrap->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const btTransform& terrainPose = terrainWrap->getWorldTransform();
    const btTransform boxInTerrain = terrainPose.inverseTimes(boxWrap->getWorldTransform());
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    // normal: terrain toward box; point: on the terrain; depth < 0 while they overlap (terrain frame).
    const auto add = [&](const btVector3& normal, const btVector3& point, btScalar depth) {
        const btVector3 n = terrainPose.getBasis() * normal;
        const btVector3 p = terrainPose * point;
        if (boxFirst) {
            result->addContactPoint(n, p, depth);
        } else {
            // Bullet wants the normal pointing from body1 to body0 and the point on body1, which
            // is the box here. For a corner 0.1 below the ground, depth is -0.1 and p lies on the
            // surface, so p + n * depth lands back on the corner.
            result->addContactPoint(-n, p + n * depth, depth);
        }
    };

    // Corners against the surface below them.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 gives +x, -y, +z.
        const btVector3 corner = boxInTerrain(
            btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(), i & 4 ? half.z() : -half.z()));
        lo.setMin(corner);
        hi.setMax(corner);
        btScalar height;
        btVector3 normal;
        // A corner with no surface at its x and z makes no contact, but it has already widened the
        // bounds used by the second pass.
        if (!terrain->surface(corner.x(), corner.z(), height, normal)) continue;
        // Scaling the vertical gap by the unit normal's y gives the distance to the triangle's
        // plane: a gap of 0.5 with normal.y = 0.8 is 0.4.
        const btScalar depth = (corner.y() - height) * normal.y();
        // Corners slightly above the ground count too, up to the distance at which the manifold
        // would drop a contact, so a resting box does not lose its points to tiny movements.
        if (depth < threshold) add(normal, corner - normal * depth, depth);
    }

    // Samples inside the box, pushed out through the nearest face.
    const int x0 = std::max(0, static_cast<int>(std::ceil(terrain->gridX(lo.x()))));
    const int x1 = std::min(terrain->samplesX() - 1, static_cast<int>(std::floor(terrain->gridX(hi.x()))));
    const int z0 = std::max(0, static_cast<int>(std::ceil(terrain->gridZ(lo.z()))));
    const int z1 = std::min(terrain->samplesZ() - 1, static_cast<int>(std::floor(terrain->gridZ(hi.z()))));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const btVector3 sample = terrain->vertexAt(x, z);
            // The bounds are a cheap first test; the exact one needs the sample in the box's own
            // frame.
            if (sample.y() < lo.y() || sample.y() > hi.y()) continue;
            const btVector3 local = boxInTerrain.invXform(sample);
            int axis = -1;
            btScalar sign = 1, depth = BT_LARGE_FLOAT;
            for (int a = 0; a < 3; ++a) {
                // Both distances are non-negative only between the two faces. With half = 1 and
                // local = 0.7 they are 0.3 and 1.7, so the plus face is nearer; one negative value
                // on one axis rules the sample out.
                const btScalar toPlus = half[a] - local[a], toMinus = half[a] + local[a];
                if (toPlus < 0 || toMinus < 0) {
                    axis = -1;
                    break;
                }
                if (toPlus < depth) depth = toPlus, axis = a, sign = 1;
                if (toMinus < depth) depth = toMinus, axis = a, sign = -1;
            }
            if (axis < 0) continue;
            // The box leaves the sample by moving against that face's outward normal.
            btVector3 outward(0, 0, 0);
            outward[axis] = sign;
            // A sample just inside the bottom face has an outward direction of -y in the box, so
            // an upright box gets the normal +y and is pushed up.
            add(-(boxInTerrain.getBasis() * outward), sample, -depth);
        }
    }
    // Refreshing drops points that have drifted apart since earlier steps. A manifold that was
    // handed in is left to its owner.
    if (ownManifold_) result->refreshContactPoints();
}

}  // namespace host::bullet
