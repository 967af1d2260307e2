/*
 * Drives a trigger zone through enter, stay and exit events and compares the text lines that
 * listeners record in one ordered list. SetUp leaves the probe outside with that list empty;
 * enter() starts a test from an overlap already reported. The tests then vary how an overlap
 * arises or ends, from plain movement to destruction, a scene swap or a body with a child trigger.
 */
#include "PhysicsFixture.h"

namespace host::test {
namespace {

// A static trigger zone at the origin and a kinematic probe that code moves in and out.
class TriggerTest : public PhysicsFixture {
protected:
    // Members initialise in declaration order, so the shapes must stand before the object and the
    // logs taken from them.
    BoxCollider& zone = box("Zone", Vec3(0), Vec3(2));
    SphereCollider& probeShape = sphere("Probe", Vec3(10, 0, 0));
    SceneObject& probe = *probeShape.sceneObject();
    EventLog& zoneLog = listen(*zone.sceneObject());
    EventLog& probeLog = listen(probe);

    void SetUp() override {
        zone.setTrigger(true);
        probe.addComponent<RigidBody>().setKinematic(true);
        run(2);
        ASSERT_TRUE(events.empty());
    }
    void enter() {
        probe.transform().setPosition(Vec3(0.5f, 0, 0));
        run(1);
        // The clear drops the enter and first stay events, so later checks see just what the test
        // itself causes.
        events.clear();
    }
};

TEST_F(TriggerTest, EnterStayEachStepAndExitWhenMovedApart) {
    probe.transform().setPosition(Vec3(0.5f, 0, 0));
    run(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Zone enter Probe", "Probe enter Zone", "Zone stay Probe", "Probe stay Zone"}));
    run(3);
    EXPECT_EQ(zoneLog.count("Zone stay Probe"), 4);
    EXPECT_EQ(probeLog.count("Probe stay Zone"), 4);
    EXPECT_EQ(zoneLog.count("Zone enter Probe"), 1);
    events.clear();
    probe.transform().setPosition(Vec3(3, 0, 0));
    run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Zone exit Probe", "Probe exit Zone"}));
    events.clear();
    run(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, ExitWhenTheOtherSideIsDestroyed) {
    enter();
    world.destroy(probe);
    run(1);  // still there during this frame's step; gone at its end
    // The last step may still report stays first, so just the final event is compared.
    EXPECT_EQ(events.back(), "Zone exit Probe");
    EXPECT_EQ(zoneLog.count("Zone exit Probe"), 1);
    EXPECT_EQ(zoneLog.count("Probe exit Zone"), 0);
    events.clear();
    run(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, ExitWhenTheOtherSideIsDeactivatedAndEnterAgainWhenBack) {
    enter();
    probe.setActive(false);
    // Deactivation reports the exit at once, without a step, and the inactive probe gets no event
    // of its own.
    EXPECT_EQ(events, (std::vector<std::string>{"Zone exit Probe"}));
    run(3);
    EXPECT_EQ(events.size(), 1u);
    probe.setActive(true);
    run(1);
    // Counts begin after the clear in enter(), so 1 is the second entry.
    EXPECT_EQ(zoneLog.count("Zone enter Probe"), 1);
    EXPECT_EQ(probeLog.count("Probe enter Zone"), 1);
}

TEST_F(TriggerTest, ExitWhenTheTriggerItselfIsDisabledOrDestroyed) {
    enter();
    zone.setEnabled(false);
    // Both objects are still active when just the collider is disabled, so both sides hear the
    // exit.
    EXPECT_EQ(events, (std::vector<std::string>{"Zone exit Probe", "Probe exit Zone"}));
    run(2);
    EXPECT_EQ(events.size(), 2u);
    zone.setEnabled(true);
    run(1);
    events.clear();
    world.destroy(*zone.sceneObject());
    run(1);
    EXPECT_EQ(events.back(), "Probe exit Zone");
    EXPECT_EQ(probeLog.count("Probe exit Zone"), 1);
    EXPECT_EQ(probeLog.count("Zone exit Probe"), 0);  // the dying side hears nothing
}

TEST_F(TriggerTest, SceneSwapRemovesObjectsWithoutExits) {
    // Persistence keeps the zone through the swap while the probe goes, hence one collider left
    // and a listener that could have heard an exit.
    zone.sceneObject()->setPersistent(true);
    enter();
    world.scheduleSceneSwap("Next", [](World&) {});
    run(2);
    EXPECT_EQ(zoneLog.count("Zone exit Probe"), 0);
    EXPECT_EQ(physics.colliderCount(), 1);
}

TEST_F(TriggerTest, TriggerOnAChildReportsToItsObjectAndToTheBodysObject) {
    SceneObject& tank = object("Tank", Vec3(-10, 0, 0));
    tank.addComponent<BoxCollider>();
    listen(tank);
    BoxCollider& front = box("Front", Vec3(-8.5f, 0, 0), Vec3(1), &tank.transform());
    front.setTrigger(true);
    listen(*front.sceneObject());
    box("Wall", Vec3(-6, 0, 0));  // static, no listener
    RigidBody& body = tank.addComponent<RigidBody>();
    body.setKinematic(true);
    run(1);
    EXPECT_TRUE(events.empty());
    // The body carries its trigger along.
    body.movePosition(Vec3(-8, 0, 0));
    // Front spans x from -9 to -8 at first; moving the body by 2 takes it to -7 to -6, up to the
    // wall centred at -6.
    run(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Front enter Wall", "Tank enter Wall", "Front stay Wall", "Tank stay Wall"}));
}

TEST_F(TriggerTest, NoEventsBetweenTwoStaticColliders) {
    BoxCollider& wall = box("Wall", Vec3(0.5f, 0, 0));
    listen(*wall.sceneObject());
    // The wall's centre lies inside the zone, which spans -1 to 1, yet neither has a body.
    run(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, FallingBodyPassesThroughOnce) {
    RigidBody& rock = dynamicBox("Rock", Vec3(0, 4, 0), Vec3(0.5f));
    listen(*rock.sceneObject());
    // The rock overlaps while its centre falls from 1.25 to -1.25: zone half height 1 plus rock
    // half height 0.25.
    run(80);
    EXPECT_LT(rock.transform()->position().y, -4.0f);
    EXPECT_EQ(zoneLog.count("Zone enter Rock"), 1);
    EXPECT_EQ(zoneLog.count("Zone exit Rock"), 1);
    const int stays = zoneLog.count("Zone stay Rock");
    // About 2.5 m of overlap crossed at 7 to 9 m/s.
    EXPECT_GE(stays, 12);
    EXPECT_LE(stays, 18);
}

}  // namespace
}  // namespace host::test
