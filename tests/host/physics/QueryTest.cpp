/*
 * Asks the physics world about rays, overlaps, bounds and closest points, and compares the answers
 * with distances worked out from the shapes. No test here advances time, so every answer has to
 * reflect the transforms, sizes and layers as they stand at the call. Rays are checked for nearest
 * hit, layer mask, length and trigger handling. Bounds are also compared with those Bullet
 * computes for the same shapes, and the static facade is checked against the fixture's world.
 */
#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "PhysicsFixture.h"
#include "host/physics/detail/BulletMath.h"

namespace host::test {
namespace {

using QueryTest = PhysicsFixture;

// Three boxes on the x axis at 5, 10 and 15 m, on layers 0, 8 and 2.
class RayTest : public PhysicsFixture {
protected:
    // The fixture's world is a base class member, so it exists by the time these initialisers
    // place objects in it.
    BoxCollider& a = box("A", Vec3(5, 0, 0));
    BoxCollider& b = box("B", Vec3(10, 0, 0));
    BoxCollider& c = box("C", Vec3(15, 0, 0));
    void SetUp() override {
        b.sceneObject()->setLayer(8);
        c.sceneObject()->setLayer(layers::kIgnoreRaycast);
    }
    // Sorting by address makes the comparison independent of the order in which raycastAll returns
    // its hits. Expected lists must go through sorted() to match.
    std::vector<Collider*> collidersOf(const std::vector<RaycastHit>& hits) {
        std::vector<Collider*> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<Collider*> sorted(std::vector<Collider*> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(RayTest, FirstHitReportsNearestColliderWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0, 0, 0), Vec3(1, 0, 0), &hit));
    EXPECT_EQ(hit.collider, &a);
    // The box is centred at 5 with half a metre to each side, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, Vec3(4.5f, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(-1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, a.transform());
    // From the far side the nearest is the other end (C is on the ignored layer).
    ASSERT_TRUE(physics.raycast(Vec3(30, 0, 0), Vec3(-2, 0, 0), &hit));
    EXPECT_EQ(hit.collider, &b);
}

// A's near face is 4.5 m away, so limits of 4.4 and 4.6 fall just either side of it. A null
// expectation stands for a ray that must miss.
TEST_F(RayTest, LayerMaskDefaultMaskAndDistance) {
    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        const Collider* expected;
    } cases[] = {
        {"default mask", PhysicsWorld::kUnlimited, layers::kDefaultRaycastLayers, &a},
        {"layer 8 only", PhysicsWorld::kUnlimited, 1 << 8, &b},
        {"ignore-raycast layer when asked", PhysicsWorld::kUnlimited, 1 << layers::kIgnoreRaycast, &c},
        {"too short", 4.4f, layers::kAll, nullptr},
        {"just long enough", 4.6f, layers::kAll, &a},
        {"nothing on the mask", PhysicsWorld::kUnlimited, 1 << 20, nullptr},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        const bool found = physics.raycast(Vec3(0), Vec3(1, 0, 0), &hit, k.maxDistance, k.mask);
        EXPECT_EQ(found, k.expected != nullptr) << k.what;
        // The hit is read only after a find; on a miss its contents are not part of the check.
        if (found) {
            EXPECT_EQ(hit.collider, k.expected) << k.what;
        }
    }
    // Every hit on the ray: the default mask leaves C out, all layers bring it in.
    EXPECT_EQ(collidersOf(physics.raycastAll(Vec3(0), Vec3(1, 0, 0))), sorted({&a, &b}));
    EXPECT_EQ(collidersOf(physics.raycastAll(Vec3(0), Vec3(1, 0, 0), 100, layers::kAll)), sorted({&a, &b, &c}));
    // B's near face is at 9.5 and C's at 14.5, so 9.6 m reaches two boxes even with all layers on.
    EXPECT_EQ(collidersOf(physics.raycastAll(Vec3(0), Vec3(1, 0, 0), 9.6f, layers::kAll)), sorted({&a, &b}));
    for (const RaycastHit& h : physics.raycastAll(Vec3(0), Vec3(1, 0, 0), 100, layers::kAll)) {
        EXPECT_NEAR(h.distance, h.collider->transform()->position().x - 0.5f, 1e-3f);
    }
}

// Trigger handling is decided in two places: the world's setting applies by default, and an
// argument on the call overrides it either way. The zone's near face is at 1.5, so it is the
// nearest hit whenever triggers count.
TEST_F(RayTest, TriggersAndStartingInsideAreNotReported) {
    BoxCollider& zone = box("Zone", Vec3(2, 0, 0));
    zone.setTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0), Vec3(1, 0, 0), &hit));
    EXPECT_EQ(hit.collider, &a);
    ASSERT_TRUE(physics.raycast(Vec3(0), Vec3(1, 0, 0), &hit, 100, layers::kAll, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, &zone);
    // This stays on for the rest of the test, so the later rays that should skip the zone pass
    // Ignore themselves.
    physics.setQueriesHitTriggers(true);
    ASSERT_TRUE(physics.raycast(Vec3(0), Vec3(1, 0, 0), &hit));
    EXPECT_EQ(hit.collider, &zone);
    EXPECT_EQ(physics.raycastAll(Vec3(0), Vec3(1, 0, 0), 100, layers::kAll, QueryTriggerInteraction::Ignore).size(),
              3u);
    // A ray that starts inside A sees B first.
    ASSERT_TRUE(
        physics.raycast(Vec3(5, 0, 0), Vec3(1, 0, 0), &hit, 100, layers::kAll, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &b);
}

TEST_F(QueryTest, RayMeetsTerrainOnTheSurfaceAndOnlyFromAbove) {
    TerrainCollider& t = hillyTerrain();
    // Moves the terrain so that it spans -20 to 20 on both axes, which puts all three sample
    // points over it.
    t.transform()->setPosition(Vec3(-20, 0, -20));
    for (Vec3 p : {Vec3(0.3f, 0, 0.4f), Vec3(-13.7f, 0, 5.2f), Vec3(11.1f, 0, -9.9f)}) {
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(p + Vec3(0, 50, 0), math::kDown, &hit)) << p.x;
        EXPECT_EQ(hit.collider, &t);
        // The sampled height is an independent answer for the same spot: the ray goes through the
        // collision shape, the sample through the collider's own lookup.
        EXPECT_NEAR(hit.point.y, *t.sampleHeight(p), 1e-3f) << p.x;
        EXPECT_GT(hit.normal.y, 0.5f);
        EXPECT_NEAR(hit.distance, 50 - hit.point.y, 1e-3f);
        // The surface is one-sided. The ray starts below the lowest ground and passes up through
        // it without a hit.
        EXPECT_FALSE(physics.raycast(p + Vec3(0, -10, 0), math::kUp, nullptr)) << "from below";
    }
    // Unlimited rays keep their precision far from the origin of the ray.
    RaycastHit far;
    ASSERT_TRUE(physics.raycast(Vec3(5, 5000, 5), math::kDown, &far));
    // Twice the tolerance used above, for a ray that starts 5000 m up.
    EXPECT_NEAR(far.point.y, *t.sampleHeight(Vec3(5, 0, 5)), 2e-3f);
    // x = 100 lies beyond the terrain's edge at 20, so there is nothing to hit.
    EXPECT_FALSE(physics.raycast(Vec3(100, 50, 0), math::kDown, nullptr));
}

TEST_F(QueryTest, OverlapSphereFindsCollidersTouchingIt) {
    BoxCollider& inside = box("Inside", Vec3(0));
    SphereCollider& touching = sphere("Touching", Vec3(2.4f, 0, 0), 0.5f);  // reaches 1.9
    // Left at its default radius of 0.5, it comes no nearer than 3.5 m.
    CapsuleCollider& outside = object("Outside", Vec3(0, 0, 4)).addComponent<CapsuleCollider>();
    BoxCollider& otherLayer = box("OtherLayer", Vec3(0, 1, 0));
    otherLayer.sceneObject()->setLayer(9);
    SceneObject& tank = object("Tank", Vec3(-3, 0, 0));
    tank.addComponent<BoxCollider>();
    // Spans x from -2 to -1 and so reaches into the sphere, while the tank's own box ends at -2.5.
    // Only the gun may be reported, which shows the search works per collider and not per body.
    BoxCollider& gun = box("Gun", Vec3(-1.5f, 0, 0), Vec3(1, 0.2f, 0.2f), &tank.transform());
    RigidBody& body = tank.addComponent<RigidBody>();
    body.setUseGravity(false);

    // The mask is every layer but 9, which drops the box that lies inside the sphere on that
    // layer.
    const auto found = physics.overlapSphere(Vec3(0), 2, ~(1 << 9));
    EXPECT_EQ(found.size(), 3u);
    for (Collider* c :
         {static_cast<Collider*>(&inside), static_cast<Collider*>(&touching), static_cast<Collider*>(&gun)}) {
        EXPECT_NE(std::find(found.begin(), found.end(), c), found.end()) << c->name();
    }
    EXPECT_EQ(std::find(found.begin(), found.end(), &outside), found.end());
    // With the default mask that box counts as well, making four.
    EXPECT_EQ(physics.overlapSphere(Vec3(0), 2).size(), 4u);
}

// Each change is followed directly by a ray, with no frame in between, so queries must pick up
// pending changes to a static collider themselves.
TEST_F(QueryTest, StaticColliderMovedByCodeIsFoundAtItsNewPlace) {
    BoxCollider& wall = box("Wall", Vec3(0));
    EXPECT_TRUE(physics.raycast(Vec3(0, 5, 0), math::kDown, nullptr, 10));
    wall.transform()->setPosition(Vec3(20, 0, 0));
    EXPECT_FALSE(physics.raycast(Vec3(0, 5, 0), math::kDown, nullptr, 10));
    EXPECT_TRUE(physics.raycast(Vec3(20, 5, 0), math::kDown, nullptr, 10));
    wall.setSize(Vec3(1, 20, 1));
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(20, 15, 0), math::kDown, &hit));
    // The wall is now 20 m high around y = 0, so its top is at 10, below the ray's start at 15.
    EXPECT_NEAR(hit.point.y, 10.0f, 1e-3f);
    wall.setEnabled(false);
    EXPECT_FALSE(physics.raycast(Vec3(20, 15, 0), math::kDown, nullptr));
    // Enabled again first, so that the inactive object alone explains the next miss.
    wall.setEnabled(true);
    wall.sceneObject()->setActive(false);
    EXPECT_FALSE(physics.raycast(Vec3(20, 15, 0), math::kDown, nullptr));
}

// The box is 2 x 1 x 4 and scaled by 2 along its local x, giving 4 x 1 x 4. The quarter turn then
// lays local x along world z. Were the scale left out, the extent along z would come out as 1
// instead of 2.
TEST_F(QueryTest, BoundsAndClosestPointFollowTheShapeAndItsObject) {
    BoxCollider& crate = box("Crate", Vec3(10, 0, 0), Vec3(2, 1, 4));
    crate.setCenter(Vec3(0, 0.5f, 0));
    crate.transform()->setLocalScale(Vec3(2, 1, 1));
    crate.transform()->setRotation(math::euler(0, 90, 0));  // local x along world z
    const Bounds b = crate.bounds();
    EXPECT_NEAR(glm::distance(b.center, Vec3(10, 0.5f, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(b.extents, Vec3(2, 0.5f, 2)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(crate.closestPoint(Vec3(20, 0.5f, 0)), Vec3(12, 0.5f, 0)), 0.0f, 1e-3f);
    // A point inside the box is its own closest point and comes back exactly, hence no tolerance.
    EXPECT_EQ(crate.closestPoint(Vec3(10, 0.5f, 0)), Vec3(10, 0.5f, 0));

    SphereCollider& ball = sphere("Ball", Vec3(0, 5, 0), 1);
    EXPECT_NEAR(glm::distance(ball.closestPoint(Vec3(0, 5, 10)), Vec3(0, 5, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ball.bounds().extents, Vec3(1)), 0.0f, 1e-4f);

    CapsuleCollider& pill = object("Pill", Vec3(0, 0, -10)).addComponent<CapsuleCollider>();
    pill.setDirection(CapsuleCollider::kAxisX);  // radius 0.5, 2 m long along x
    // Beyond the end the answer is the tip of the round cap, at x = 1. In the next check the point
    // is above the straight part, so the answer lies straight below it on the side.
    EXPECT_NEAR(glm::distance(pill.closestPoint(Vec3(5, 0, -10)), Vec3(1, 0, -10)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(pill.closestPoint(Vec3(0.3f, 4, -10)), Vec3(0.3f, 0.5f, -10)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(pill.bounds().extents, Vec3(1, 0.5f, 0.5f)), 0.0f, 1e-4f);
}

// Sphere and capsule bounds are our own arithmetic (the same on every CPU); they must still be
// the box the physics library puts around the shape, turned and scaled.
TEST_F(QueryTest, OwnBoundsOfTurnedShapesAreThePhysicsLibrarysBoxes) {
    struct Case {
        Vec3 degrees, scale;
        int axis;
    };
    // From plain to hard: no turn, a turn with even scale, then tilted shapes with a different
    // scale per axis, along each of the three capsule axes.
    const Case cases[] = {{{0, 0, 0}, {1, 1, 1}, CapsuleCollider::kAxisY},
                          {{0, 37, 0}, {1.2f, 1.2f, 1.2f}, CapsuleCollider::kAxisY},
                          {{20, 115, 5}, {1, 2, 1}, CapsuleCollider::kAxisX},
                          {{-45, 280, 60}, {0.5f, 1, 3}, CapsuleCollider::kAxisZ}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter goes up here, so a failure message showing 1 belongs to Shape0.
        SceneObject& o = object("Shape" + std::to_string(n++), Vec3(3, 1, -7));
        o.transform().setRotation(math::euler(c.degrees));
        o.transform().setLocalScale(c.scale);
        auto& pill = o.addComponent<CapsuleCollider>();
        pill.setDirection(c.axis);
        // The offset centre makes the check cover the turned and scaled offset too, not just the
        // size.
        pill.setCenter(Vec3(0.2f, 0.7f, -0.1f));
        pill.setHeight(3);
        auto& ball = o.addComponent<SphereCollider>();
        ball.setRadius(0.8f);
        for (const Collider* collider : {static_cast<const Collider*>(&pill), static_cast<const Collider*>(&ball)}) {
            btVector3 min, max;
            // The shape is built with the collider's absolute scale and placed at its own position
            // and rotation, so both boxes describe the same solid. getAabb writes the corners into
            // min and max.
            collider->createShape(collider->absoluteScale())
                ->getAabb(bullet::pose(collider->shapePosition(), collider->shapeRotation()), min, max);
            const Bounds library = Bounds::fromMinMax(bullet::toGlm(min), bullet::toGlm(max));
            const Bounds own = collider->bounds();
            EXPECT_NEAR(glm::distance(own.center, library.center), 0.0f, 1e-5f) << n;
            EXPECT_NEAR(glm::distance(own.extents, library.extents), 0.0f, 1e-5f) << n;
        }
    }
}

TEST_F(QueryTest, FacadeUsesTheCurrentWorld) {
    box("Box", Vec3(0));
    // The facade takes no world argument, so it must have found the one this fixture created.
    EXPECT_EQ(&Physics::world(), &physics);
    EXPECT_TRUE(Physics::raycast(Vec3(0, 5, 0), math::kDown));
    RaycastHit hit;
    // This overload takes the hit by reference, where the world's own method takes a pointer that
    // may be null.
    EXPECT_TRUE(Physics::raycast(Vec3(0, 5, 0), math::kDown, hit, 10));
    EXPECT_EQ(Physics::raycastAll(Vec3(0, 5, 0), math::kDown).size(), 1u);
    EXPECT_EQ(Physics::overlapSphere(Vec3(0, 1, 0), 1).size(), 1u);
}

}  // namespace
}  // namespace host::test
