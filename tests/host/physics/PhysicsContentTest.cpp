/*
 * Loads scene files from the fixtures folder and checks that their physics fields arrive in live
 * components, or that a bad field is reported with its place. The fixture registers the component
 * types and sets the content root before a test body runs, since loading depends on both. A good
 * scene is then checked twice: through the getters, and through rays and a drop that show the
 * simulation uses the same values. Bad scenes are checked through the scene manager's last error.
 */
#include "PhysicsFixture.h"

#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"

namespace host::test {
namespace {

// A physics world with a scene manager reading this folder's fixtures.
class PhysicsContentTest : public PhysicsFixture {
protected:
    // Initialised before the constructor body, but nothing is loaded until a test asks, so the
    // registrations below still come first.
    SceneManager& scenes = world.addService<SceneManager>(world);

    PhysicsContentTest() {
        ComponentRegistry::add<BoxCollider>("host.BoxCollider");
        ComponentRegistry::add<SphereCollider>("host.SphereCollider");
        ComponentRegistry::add<CapsuleCollider>("host.CapsuleCollider");
        ComponentRegistry::add<TerrainCollider>("host.TerrainCollider");
        ComponentRegistry::add<MeshCollider>("host.MeshCollider");
        ComponentRegistry::add<RigidBody>("host.RigidBody");
        ContentRoot::set(TB_SOURCE_DIR "/tests/host/physics/fixtures");
    }
    // The root is set through a static call and would otherwise outlive this test, so it is put
    // back here.
    ~PhysicsContentTest() override { ContentRoot::reset(); }
};

TEST_F(PhysicsContentTest, SceneFileFieldsReachTheSimulation) {
    // Stops the test on failure, since the lookups below dereference what they find by name.
    ASSERT_TRUE(scenes.loadScene("Yard")) << scenes.lastError().describe();
    run(1);
    SceneObject& tank = *world.find("Tank");
    RigidBody& body = *tank.getComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body.mass(), 2500);
    EXPECT_FLOAT_EQ(body.drag(), 0.5f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 2);
    // Constraints are a bit mask, so the two flags must match exactly, with no extra bit set. The
    // Z freeze is put to use at the end of the test.
    EXPECT_EQ(body.constraints(), kFreezePositionZ | kFreezeRotationX);
    EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode::Continuous);
    const auto& turret = *world.find("Tank/Turret")->getComponent<CapsuleCollider>();
    EXPECT_EQ(turret.direction(), CapsuleCollider::kAxisZ);
    // The turret has its own object, yet it belongs to the body on its parent.
    EXPECT_EQ(turret.attachedRigidbody(), &body);
    const auto& front = *world.find("Tank/Front")->getComponent<SphereCollider>();
    EXPECT_TRUE(front.isTrigger());
    EXPECT_FLOAT_EQ(front.radius(), 0.6f);
    EXPECT_FALSE(world.find("Rock")->getComponent<MeshCollider>()->enabled());

    // The box's centre, the turret along z and the terrain's bump are where the file put them.
    RaycastHit hit;
    // The mask lets through layer 10 alone, so other colliders under the ray cannot be hit by
    // mistake.
    ASSERT_TRUE(physics.raycast(Vec3(6, 10, 0.5f), math::kDown, &hit, 20, 1 << 10));
    EXPECT_EQ(hit.collider, &turret);
    // Measured from the tank's current height, because the tank has already begun to fall during
    // the one frame above.
    EXPECT_NEAR(hit.point.y, tank.transform().position().y + 1.4f, 1e-3f);
    ASSERT_TRUE(physics.raycast(Vec3(0, 5, 0), math::kDown, &hit));
    EXPECT_EQ(hit.collider, world.find("Ground")->getComponent<TerrainCollider>());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // The disabled mesh lies 4.8 m below this ray's start, the floor 5 m.
    MeshCollider& rock = *world.find("Rock")->getComponent<MeshCollider>();
    // The limit of 4.9 m lies between the two surfaces: a miss shows the mesh is off, and the hit
    // after enabling it cannot be the floor.
    EXPECT_FALSE(physics.raycast(Vec3(-5.8f, 5, 0.2f), math::kDown, nullptr, 4.9f));
    rock.setEnabled(true);
    ASSERT_TRUE(physics.raycast(Vec3(-5.8f, 5, 0.2f), math::kDown, &hit, 4.9f));
    EXPECT_EQ(hit.collider, &rock);

    run(150);  // the tank drops onto the floor and stays on its own line
    EXPECT_NEAR(tank.transform().position().y, 0.4f, 0.05f);
    EXPECT_NEAR(tank.transform().position().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsContentTest, BadPhysicsFieldsFailWithTheirPlaceInTheFile) {
    struct Bad {
        const char* scene;
        // Path to the faulty value inside the scene file, counted from zero: the first object, its
        // first component, then the field's name.
        const char* pointer;
        const char* expected;
    } const bad[] = {
        {"Radius", "/objects/0/components/0/fields/radius", "a number"},
        {"Mode", "/objects/0/components/0/fields/collisionDetectionMode", "one of \"Discrete\", \"Continuous\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.scene);
        EXPECT_FALSE(scenes.loadScene(std::string("bad/") + b.scene));
        EXPECT_EQ(scenes.lastError().pointer, b.pointer);
        // The path must match in full, but the expectation need only contain this text, so its
        // wording may grow around it.
        EXPECT_NE(scenes.lastError().expected.find(b.expected), std::string::npos) << scenes.lastError().expected;
    }
}

}  // namespace
}  // namespace host::test
