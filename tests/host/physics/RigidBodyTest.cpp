/*
 * Applies forces, drag, constraints and direct moves to bodies and compares the resulting motion
 * with hand-worked values. Many tests switch gravity off so that one effect can be read alone,
 * then run a single frame for exact numbers or many for a settled state. Velocity changes from
 * impulses can be read at once, while positions need a step. Other tests cover which body a
 * collider belongs to, kinematic bodies, sleep and frozen time.
 */
#include "PhysicsFixture.h"

namespace host::test {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, BoxFallsAndRestsOnHeightfield) {
    TerrainCollider& terrain = hillyTerrain();
    RigidBody& body = dynamicBox("Crate", Vec3(12.3f, 10, 17.6f));
    run(250);
    const Vec3 p = body.transform()->position();
    const float ground = *terrain.sampleHeight(p);
    // Resting on a slope: the centre sits about half a box above the surface below it.
    EXPECT_GT(p.y, ground + 0.2f);
    EXPECT_LT(p.y, ground + 1.0f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    // The terrain has no RigidBody, so the crate is the only one counted.
    EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        // Force gives 0.1, Acceleration 0.2, Impulse 5 and VelocityChange 10. The two continuous
        // modes scale with the step, and Force and Impulse divide by the mass.
        float expected;  // m/s after one 0.02 s step, 2 kg body, 10 units along x
    } cases[] = {{ForceMode::Force, 10.0f / 2 * kFrame},
                 {ForceMode::Acceleration, 10.0f * kFrame},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        // A new world for each case, so no speed or spin carries over from the one before.
        World w;
        SceneObject& o = w.createObject("Body");
        o.addComponent<BoxCollider>();
        RigidBody& b = o.addComponent<RigidBody>();
        b.setMass(2);
        b.setUseGravity(false);
        b.setAngularDrag(0);
        b.addForce(Vec3(10, 0, 0), c.mode);
        w.tick(kFrame);
        EXPECT_NEAR(b.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // The body moves with the velocity it has just gained: an impulse giving 5 m/s shifts it
        // 0.1 m within the same step.
        EXPECT_NEAR(o.transform().position().x, c.expected * kFrame, 1e-4f) << static_cast<int>(c.mode);
        b.addTorque(Vec3(0, 3, 0), c.mode);
        w.tick(kFrame);
        // Only the direction is checked, as the amount also depends on the box's inertia.
        EXPECT_GT(b.angularVelocity().y, 0.0f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidBodyTest, ForceAtOffsetPositionAlsoSpins) {
    RigidBody& body = dynamicBox("Plank", Vec3(0, 5, 0), Vec3(4, 0.2f, 1));
    body.setUseGravity(false);
    run(1);
    // The push acts 2 m to the side of the centre. The lever (2, 0, 0) crossed with the impulse
    // (0, 1, 0) gives (0, 0, 2), so the plank turns about z and not about x. Nothing is stepped
    // before the checks, so an impulse must show at once.
    body.addForceAtPosition(Vec3(0, 1, 0), Vec3(2, 5, 0), ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-4f);
    EXPECT_GT(std::abs(body.angularVelocity().z), 0.1f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-5f);
}

TEST_F(RigidBodyTest, ExplosionPushesAwayFromCentreAndFallsOffWithDistance) {
    RigidBody& near = dynamicBox("Near", Vec3(2.5f, 0, 0));  // nearest face 2 m from the centre
    RigidBody& far = dynamicBox("Far", Vec3(0, 0, -6.5f));   // nearest face 6 m away
    RigidBody& outside = dynamicBox("Outside", Vec3(-12, 0, 0));
    for (RigidBody* b : {&near, &far, &outside}) b->setUseGravity(false);
    run(1);
    // Distance is taken to the nearest face, not the centre: 2 m gives 80, 6 m gives 40. The third
    // box's face is 11.5 m away, beyond the radius of 10, so its velocity stays exactly zero.
    for (RigidBody* b : {&near, &far, &outside}) b->addExplosionForce(100, Vec3(0), 10, 0, ForceMode::Impulse);
    // Impulse 100 * (1 - d / 10) along centre -> body, 1 kg.
    EXPECT_NEAR(near.velocity().x, 80.0f, 1e-3f);
    EXPECT_NEAR(glm::length(near.velocity()), 80.0f, 1e-3f);
    EXPECT_NEAR(far.velocity().z, -40.0f, 1e-3f);
    EXPECT_EQ(outside.velocity(), Vec3(0));

    // The upwards modifier lowers the centre: the push gains an upward part.
    RigidBody& lifted = dynamicBox("Lifted", Vec3(0, 0, 20.5f));
    lifted.setUseGravity(false);
    run(1);
    // The face is again 2 m from the real centre, so the strength is still 80. Only the direction
    // uses the centre lowered by 3 m: from (0, -3, 18) to (0, 0, 20.5) it is (0, 3, 2.5).
    lifted.addExplosionForce(100, Vec3(0, 0, 18), 10, 3, ForceMode::Impulse);
    const Vec3 v = lifted.velocity();
    EXPECT_NEAR(glm::length(v), 80.0f, 1e-3f);
    EXPECT_NEAR(v.y / v.z, 3.0f / 2.5f, 1e-3f);
}

TEST_F(RigidBodyTest, ConstraintsFreezeAxes) {
    RigidBody& body = dynamicBox("Frozen", Vec3(0, 5, 0));
    body.setConstraints(kFreezePositionY | kFreezeRotation);
    run(1);
    // With rotation frozen about all axes this must leave no turn behind. Gravity stays on, so the
    // frozen height is tested as well.
    body.addTorque(Vec3(5, 5, 5), ForceMode::VelocityChange);
    body.addForce(Vec3(1, 0, 0), ForceMode::VelocityChange);
    run(20);
    EXPECT_NEAR(body.transform()->position().y, 5.0f, 1e-4f);
    // 1 m/s over 20 frames is 0.4 m: the axis left free still moves.
    EXPECT_GT(body.transform()->position().x, 0.3f);
    EXPECT_LT(math::angle(body.transform()->rotation(), math::identity()), 1e-3f);
}

TEST_F(RigidBodyTest, DragSlowsAndGravityCanBeSwitchedOff) {
    RigidBody& body = dynamicBox("Puck", Vec3(0, 5, 0));
    body.setUseGravity(false);
    body.setDrag(5);
    body.setVelocity(Vec3(10, 0, 0));
    run(1);
    // One step: v / (1 + drag * dt).
    EXPECT_NEAR(body.velocity().x, 10.0f / (1 + 5 * kFrame), 0.05f);
    run(100);
    EXPECT_LT(body.velocity().x, 0.01f);
    EXPECT_NEAR(body.transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyMovesOnlyWhenToldAndPushesDynamicOnes) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    RigidBody& pusher = dynamicBox("Pusher", Vec3(0, 0.5f, 0));
    pusher.setKinematic(true);
    RigidBody& crate = dynamicBox("Crate", Vec3(2, 0.5f, 0));
    run(30);
    // Compared exactly: 30 frames of gravity must not shift a kinematic body at all.
    EXPECT_EQ(pusher.transform()->position(), Vec3(0, 0.5f, 0));
    for (int i = 1; i <= 50; ++i) {
        // The target is absolute and worked out from i, so rounding does not build up over the 50
        // frames.
        pusher.movePosition(Vec3(0.05f * i, 0.5f, 0));
        run(1);
    }
    EXPECT_NEAR(pusher.transform()->position().x, 2.5f, 1e-4f);
    // The velocity comes from the moves themselves: 0.05 m in 0.02 s is 2.5 m/s.
    EXPECT_NEAR(pusher.velocity().x, 0.05f / kFrame, 1e-3f);
    // The pusher's front face ends at x = 3, so a crate still touching it is centred near 3.5. The
    // lower limit allows a little slack.
    EXPECT_GT(crate.transform()->position().x, 3.3f);

    // Switched to dynamic at run time, it falls off a ledge like anything else.
    pusher.transform()->setPosition(Vec3(0, 10, 30));
    pusher.setKinematic(false);
    run(50);
    EXPECT_LT(pusher.transform()->position().y, 5.0f);
    pusher.setKinematic(true);
    const Vec3 held = pusher.transform()->position();
    run(20);
    EXPECT_EQ(pusher.transform()->position(), held);
}

TEST_F(RigidBodyTest, ChildCollidersJoinTheNearestBody) {
    SceneObject& tank = object("Tank", Vec3(0, 10, 0));
    BoxCollider& hull = tank.addComponent<BoxCollider>();
    hull.setSize(Vec3(2, 1, 3));
    BoxCollider& turret = box("Turret", Vec3(0, 11, -0.5f), Vec3(1, 0.5f, 1), &tank.transform());
    SphereCollider& loose = sphere("Loose", Vec3(10, 0, 0));
    // Checked before the body exists, then again right after it is added, with no frame in
    // between: attachment does not wait for a step.
    EXPECT_EQ(hull.attachedRigidbody(), nullptr);
    RigidBody& body = tank.addComponent<RigidBody>();
    EXPECT_EQ(hull.attachedRigidbody(), &body);
    EXPECT_EQ(turret.attachedRigidbody(), &body);
    EXPECT_EQ(loose.attachedRigidbody(), nullptr);
    // Volume-weighted: hull 6 m³ at 0, turret 0.5 m³ one metre up and half a metre back.
    EXPECT_NEAR(body.centerOfMass().y, 0.5f / 6.5f, 1e-4f);
    EXPECT_NEAR(body.centerOfMass().z, -0.25f / 6.5f, 1e-4f);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0, 20, -0.5f), math::kDown, &hit));
    EXPECT_EQ(hit.collider, &turret);
    EXPECT_EQ(hit.rigidbody, &body);
    // When the collider belongs to a body, the hit's transform is the body's and not that of the
    // object carrying the collider.
    EXPECT_EQ(hit.transform, &tank.transform());
    EXPECT_NEAR(hit.point.y, 11.25f, 1e-3f);

    // Put under the tank, it joins the body at once.
    loose.transform()->setParent(&tank.transform());
    EXPECT_EQ(loose.attachedRigidbody(), &body);
    loose.transform()->setParent(nullptr);
    EXPECT_EQ(loose.attachedRigidbody(), nullptr);

    run(10);
    EXPECT_LT(tank.transform().position().y, 10.0f);
    // The child is carried along by its parent, so the gap of one metre must survive the fall.
    EXPECT_NEAR(turret.transform()->position().y - tank.transform().position().y, 1.0f, 1e-4f);

    // Without the body the colliders are static again.
    world.destroy(body);
    // One frame passes between destroying the body and checking that the colliders have let go of
    // it.
    run(1);
    EXPECT_EQ(turret.attachedRigidbody(), nullptr);
    // Taken after that frame, so the comparison covers only time without a body.
    const Vec3 still = tank.transform().position();
    run(10);
    EXPECT_EQ(tank.transform().position(), still);
}

TEST_F(RigidBodyTest, TransformMovedByCodeMovesTheBodyAtOnce) {
    RigidBody& body = dynamicBox("Crate", Vec3(0, 5, 0));
    body.setUseGravity(false);
    body.setVelocity(Vec3(1, 0, 0));
    run(1);
    body.transform()->setPosition(Vec3(30, 5, 0));
    // No frame has run since the move, so the ray must already find the body at its new place and
    // not at the old one.
    EXPECT_TRUE(physics.raycast(Vec3(30, 10, 0), math::kDown, nullptr, 10));
    EXPECT_FALSE(physics.raycast(Vec3(0, 10, 0), math::kDown, nullptr, 10));
    run(1);
    // One step at 1 m/s adds 0.02 m to the new position, so the simulation carried on from the
    // move instead of undoing it.
    EXPECT_NEAR(body.transform()->position().x, 30.0f + kFrame, 1e-4f);  // velocity kept
}

TEST_F(RigidBodyTest, NoStepWhileTimeIsFrozen) {
    RigidBody& body = dynamicBox("Crate", Vec3(0, 5, 0));
    world.clock().timeScale = 0;
    run(20);
    // Exact equality works because no step ran at all, which the step count confirms.
    EXPECT_EQ(body.transform()->position(), Vec3(0, 5, 0));
    EXPECT_EQ(physics.stepCount(), 0);
    world.clock().timeScale = 1;
    run(20);
    // Frames spent frozen are not made up later: 20 more frames give 20 steps, not 40.
    EXPECT_EQ(physics.stepCount(), 20);
    EXPECT_LT(body.transform()->position().y, 4.5f);
}

TEST_F(RigidBodyTest, SleepsWhenRestingAndWakesWhenTouched) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    RigidBody& body = dynamicBox("Crate", Vec3(0, 0.5f, 0));
    // Four seconds at rest, long enough for the body to be put to sleep without being told.
    run(200);
    EXPECT_TRUE(body.isSleeping());
    body.addForce(Vec3(0, 5, 0), ForceMode::VelocityChange);
    // The push wakes the body at once, before a step; otherwise the new velocity would not move
    // it.
    EXPECT_FALSE(body.isSleeping());
    run(5);
    EXPECT_GT(body.transform()->position().y, 0.6f);
    // The body is in mid-air here, so this shows that sleep() works on request and not only at
    // rest.
    body.sleep();
    EXPECT_TRUE(body.isSleeping());
    body.wakeUp();
    EXPECT_FALSE(body.isSleeping());
}

}  // namespace
}  // namespace host::test
