/*
 * Drops, pushes and filters bodies in a small simulated world, then checks where they come to rest
 * and what their listeners were told. Each test places its shapes with the fixture's helpers,
 * advances whole frames with run(), and compares positions or logged callbacks afterwards.
 * Expected heights follow from geometry: a unit box resting on a floor whose top is y = 0 has its
 * centre at 0.5. Listeners must be attached before the frames in which contact happens, or the
 * enter event is missed.
 */
#include "PhysicsFixture.h"

namespace host::test {
namespace {

using CollisionTest = PhysicsFixture;

// Both sides of one contact get their own callback, with the normal and relative velocity seen
// from the receiver. For the crate both point up, for the ground both point down.
TEST_F(CollisionTest, EnterOncePerContactStartWithContactDetails) {
    BoxCollider& ground = box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    EventLog& groundLog = listen(*ground.sceneObject());
    RigidBody& crate = dynamicBox("Crate", Vec3(0, 3.5f, 0));
    EventLog& crateLog = listen(*crate.sceneObject());
    run(150);
    EXPECT_EQ(crateLog.count("Crate collision Ground"), 1);
    EXPECT_EQ(groundLog.count("Ground collision Crate"), 1);
    // ASSERT rather than EXPECT, because the next line indexes the first element.
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    const Collision& c = crateLog.collisions[0];
    EXPECT_EQ(c.collider, &ground);
    // The ground has a collider but no RigidBody, so the crate's report carries a null body.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.sceneObject, ground.sceneObject());
    EXPECT_EQ(c.transform, ground.transform());
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.point.y, 0.0f, 0.3f);
    EXPECT_FALSE(c.contacts.empty());
    // Falling about 3 m: the ground comes up at the crate at roughly 7.7 m/s.
    EXPECT_GT(c.relativeVelocity.y, 6.0f);
    EXPECT_LT(c.relativeVelocity.y, 9.0f);
    EXPECT_GT(c.impulse.y, 0.0f);
    const Collision& g = groundLog.collisions.at(0);
    EXPECT_EQ(g.rigidbody, &crate);
    EXPECT_EQ(g.thisCollider, &ground);
    EXPECT_NEAR(g.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);

    // Lifted off and dropped again: a new contact, a new enter.
    crate.addForce(Vec3(0, 6, 0), ForceMode::VelocityChange);
    // A push of 6 m/s keeps the crate in the air for about 1.2 s, some 61 frames, so 150 leave
    // time to land.
    run(150);
    EXPECT_EQ(crateLog.count("Crate collision Ground"), 2);
}

TEST_F(CollisionTest, IgnoredPairsPassThrough) {
    BoxCollider& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    RigidBody& ghost = dynamicBox("Ghost", Vec3(0, 2, 0));
    RigidBody& solid = dynamicBox("Solid", Vec3(5, 2, 0));
    EventLog& ghostLog = listen(*ghost.sceneObject());
    physics.ignoreCollision(*ghost.getComponent<Collider>(), floor);
    // The arguments are swapped against the call above: an ignored pair has no order. The layer
    // check below does the same.
    EXPECT_TRUE(physics.getIgnoreCollision(floor, *ghost.getComponent<Collider>()));
    // Layers too: 9 passes through 0.
    RigidBody& layered = dynamicBox("Layered", Vec3(-5, 2, 0));
    layered.sceneObject()->setLayer(9);
    physics.ignoreLayerCollision(0, 9);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(9, 0));
    run(60);
    EXPECT_LT(ghost.transform()->position().y, -2.0f);
    EXPECT_LT(layered.transform()->position().y, -2.0f);
    // The control: same drop, but nothing ignored, so it rests with its centre half a box above
    // the floor.
    EXPECT_NEAR(solid.transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(ghostLog.count("Ghost collision Floor"), 0);

    // Lifting the ignore makes the floor solid for it again (it is below now, so it stays).
    physics.ignoreCollision(*ghost.getComponent<Collider>(), floor, false);
    ghost.transform()->setPosition(Vec3(0, 2, 0));
    // After 1.2 s of falling the body moves at nearly 12 m/s. Moving the transform keeps velocity,
    // so it is cleared to make this a fresh drop from 2 m.
    ghost.setVelocity(Vec3(0));
    run(60);
    EXPECT_NEAR(ghost.transform()->position().y, 0.5f, 0.05f);
}

TEST_F(CollisionTest, IgnoringOneChildOfACompoundKeepsTheOthers) {
    SceneObject& tank = object("Tank", Vec3(0, 0.5f, 0));
    tank.addComponent<BoxCollider>().setSize(Vec3(4, 1, 4));
    // Positions are in world space, so the turret spans y = 1 to 3 and stands right on the hull. A
    // shell stopped by it would rest at 3.25 instead of 1.25.
    BoxCollider& turret = box("Turret", Vec3(0, 2, 0), Vec3(2, 2, 2), &tank.transform());
    tank.addComponent<RigidBody>().setKinematic(true);
    SphereCollider& shell = sphere("Shell", Vec3(0, 6, 0), 0.25f);
    RigidBody& shellBody = shell.sceneObject()->addComponent<RigidBody>();
    run(1);
    physics.ignoreCollision(shell, turret);
    run(100);
    // Through the turret, onto the hull's top at y = 1.
    EXPECT_NEAR(shellBody.transform()->position().y, 1.25f, 0.05f);
}

TEST_F(CollisionTest, BoxPushedByHandOverUnevenTerrainStaysOnTop) {
    TerrainCollider& terrain = hillyTerrain();
    RigidBody& body = dynamicBox("Tank", Vec3(4, 0, 20), Vec3(1.5f, 1, 2));
    // The body is created at y = 0, below the surface here, and lifted before the first step. The
    // ground is about 0.68 m high at this spot, which puts the box's underside 1 m above it.
    body.transform()->setPosition(Vec3(4, hill(4, 20) + 1.5f, 20));
    run(30);
    float lowest = 1e9f;
    for (int i = 0; i < 400; ++i) {
        // Driven like the game's tanks: the transform is set every frame, physics keeps it on the ground.
        Transform& t = *body.transform();
        // 400 moves of 0.08 m take x from 4 to about 36 and z from 20 to about 24. Both stay
        // within the 40 m terrain, which matters because the sampled height is dereferenced
        // without a check.
        t.setPosition(t.position() + Vec3(0.08f, 0, 0.01f));
        run(1);
        // Measured after the step, once physics has had its chance to push the box back out of the
        // slope.
        lowest = std::min(lowest, t.position().y - *terrain.sampleHeight(t.position()));
    }
    run(100);
    const Vec3 p = body.transform()->position();
    EXPECT_GT(p.x, 30.0f);
    const float above = p.y - *terrain.sampleHeight(p);
    EXPECT_GT(lowest, 0.0f) << "sank into the ground";
    EXPECT_GT(above, 0.3f);
    EXPECT_LT(above, 1.3f);
    EXPECT_LT(glm::length(body.velocity()), 0.1f);
}

TEST_F(CollisionTest, LayerChangedAtRunTimeUsesTheNewRow) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    // The row is set while the crate is still on layer 0, so it must have no effect until the
    // layer changes.
    physics.ignoreLayerCollision(0, 9);
    RigidBody& crate = dynamicBox("Crate", Vec3(0, 0.5f, 0));
    run(20);
    EXPECT_NEAR(crate.transform()->position().y, 0.5f, 0.05f);
    crate.sceneObject()->setLayer(9);
    // A resting body may have gone to sleep, and a sleeping one would hang in place even with its
    // floor gone.
    crate.wakeUp();
    run(40);
    EXPECT_LT(crate.transform()->position().y, -1.0f);
}

}  // namespace
}  // namespace host::test
