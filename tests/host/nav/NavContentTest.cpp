/*
 * Loads scene files through the scene manager and checks that their navigation fields reach the
 * bake settings, the collected geometry and a walking agent. The fixture registers the component
 * names and sets the content root before a test loads anything, and load() adds one tick so that
 * the loaded objects have seen a frame. Broken files are checked through the error that
 * loadScene() leaves in lastError().
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NavTestWorld.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavigationSystem.h"

namespace {

using host::NavGeometry;
using host::Vec3;

constexpr float frame = 1.0f / 30.0f;  // s

// A world with navigation and a scene manager reading this folder's fixtures.
class NavContent : public ::testing::Test {
protected:
    // The world and its services already exist when this body runs, as members are initialised
    // first. Only loading needs the names and the root.
    NavContent() {
        host::ComponentRegistry::add<host::NavMeshSettings>("host.NavMeshSettings");
        host::ComponentRegistry::add<host::NavWalkableSurface>("host.NavWalkableSurface");
        host::ComponentRegistry::add<host::NavObstacle>("host.NavObstacle");
        host::ComponentRegistry::add<host::NavAgent>("host.NavAgent");
        host::ContentRoot::set(TB_SOURCE_DIR "/tests/host/nav/fixtures");
    }
    // The root is set through a static call and would otherwise stay in place for later tests.
    ~NavContent() override { host::ContentRoot::reset(); }

    void load(const char* scene) {
        // A failed ASSERT returns from this helper only, so the calling test goes on.
        ASSERT_TRUE(scenes.loadScene(scene)) << scenes.lastError().describe();
        world.tick(frame);
    }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += frame) world.tick(frame);
    }

    // The order of these members matters: nav and scenes refer into world, and world's navigation
    // uses the folder's path. Destruction runs in reverse, so the world ends before the folder
    // object.
    navtest::TempDir cacheDir;
    host::World world{7};
    host::NavigationSystem& nav = world.addService<host::NavigationSystem>(world, cacheDir.path());
    host::SceneManager& scenes = world.addService<host::SceneManager>(world);
};

TEST_F(NavContent, WallSceneFileIsTheCodeBuiltSceneAndItsAgentUsesItsFields) {
    load("Wall");
    const host::NavBakeSettings bake = nav.bakeSettings();
    EXPECT_FLOAT_EQ(bake.agentRadius, 0.5f);
    EXPECT_FLOAT_EQ(bake.agentHeight, 1.8f);
    EXPECT_FLOAT_EQ(bake.agentMaxSlope, 40.0f);
    EXPECT_FLOAT_EQ(bake.agentMaxClimb, 0.3f);
    EXPECT_FLOAT_EQ(bake.cellSize, 0.25f);
    EXPECT_FLOAT_EQ(bake.cellHeight, 0.1f);
    EXPECT_EQ(world.findFirst<host::NavMeshSettings>()->maxAgents, 16);
    EXPECT_EQ(world.findFirst<host::NavMeshSettings>()->walkableLayers, 1 << 13);

    {
        // A newer world becomes the current one, so this one lives in its own block. The assertion
        // after the block confirms that the fixture's world is current again.
        host::World built(7);
        navtest::buildWallScene(built);
        host::NavigationSystem& builtNav = built.addService<host::NavigationSystem>(built, cacheDir.path());
        const NavGeometry fromFile = nav.collectGeometry();
        const NavGeometry fromCode = builtNav.collectGeometry();
        // Compared exactly: file and code must give the same numbers in the same order.
        EXPECT_EQ(fromFile.vertices(), fromCode.vertices());
        EXPECT_EQ(fromFile.indices(), fromCode.indices());
        EXPECT_EQ(fromFile.surfaces(), fromCode.surfaces());
    }
    ASSERT_EQ(&host::World::current(), &world);

    host::NavAgent& agent = *world.findFirst<host::NavAgent>();
    EXPECT_FLOAT_EQ(agent.speed, 4.0f);
    EXPECT_FLOAT_EQ(agent.acceleration, 20.0f);
    EXPECT_FLOAT_EQ(agent.angularSpeed, 360.0f);
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.5f);
    EXPECT_FLOAT_EQ(agent.radius, 0.5f);
    EXPECT_FLOAT_EQ(agent.height, 1.5f);
    EXPECT_FLOAT_EQ(agent.baseOffset, 0.25f);
    EXPECT_FALSE(agent.avoidOthers);
    EXPECT_EQ(agent.avoidanceQuality, 3);
    EXPECT_TRUE(agent.updatePosition);
    EXPECT_FALSE(agent.updateRotation);

    // The loaded values drive the walk: top speed, height above the mesh, no turning.
    ASSERT_TRUE(agent.setDestination({10, 0, 0}));
    world.tick(frame);
    ASSERT_TRUE(agent.isOnNavMesh());
    float fastest = 0.0f;
    for (float t = 0.0f; t < 2.0f; t += frame) {
        world.tick(frame);
        fastest = std::max(fastest, glm::length(agent.velocity()));
        // The base offset of 0.25 lifts the agent above ground at height 0; the tolerance is just
        // over one cell height of 0.1.
        EXPECT_NEAR(agent.transform()->position().y, 0.25f, 0.11f);
        // The file turns updateRotation off, so the rotation has to stay exactly the identity
        // during the walk.
        EXPECT_EQ(agent.transform()->rotation(), host::Quat(1, 0, 0, 0));
    }
    // At an acceleration of 20 the top speed of 4 takes about 0.2 s, well within the 2 s walked
    // here.
    EXPECT_GT(fastest, 3.5f);
    EXPECT_LE(fastest, 4.0f + 1e-3f);
}

TEST_F(NavContent, SurfaceShapesLoadByNameAndAMismatchedOneIsLeftOut) {
    load("Terrain");
    const NavGeometry g = nav.collectGeometry();
    const auto count = [&](NavGeometry::Surface s) { return std::count(g.surfaces().begin(), g.surfaces().end(), s); };
    // Three samples a side make 2 x 2 cells of two triangles each, hence 8. A surface with
    // mismatched data adds nothing to the sum.
    EXPECT_EQ(count(NavGeometry::Surface::Walkable), 8 + 2);  // 3 x 3 heightfield, two-triangle ramp
    NavGeometry box;
    // This box supplies the expected count, so the test does not depend on how many triangles
    // addBox() makes.
    box.addBox({0, 0, 0}, {1, 1, 1}, host::Quat(1, 0, 0, 0), NavGeometry::Surface::Obstacle);
    EXPECT_EQ(count(NavGeometry::Surface::Obstacle), box.triangleCount());

    // The hill's middle sample, and the rock's box around its centre.
    const auto vertex = [&](int i) {
        // Vertices are stored as a flat list of x, y, z, so vertex i begins at 3 * i.
        return Vec3(g.vertices()[3 * i], g.vertices()[3 * i + 1], g.vertices()[3 * i + 2]);
    };
    bool peak = false;
    // The bounds start inverted, so the first obstacle corner replaces both.
    Vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < g.vertexCount(); ++i) peak = peak || glm::length(vertex(i) - Vec3(12, 0.5f, 12)) < 1e-4f;
    for (std::size_t t = 0; t < g.surfaces().size(); ++t) {
        if (g.surfaces()[t] != NavGeometry::Surface::Obstacle) continue;
        for (int k = 0; k < 3; ++k) {
            // There is one surface entry per triangle but three indices, so corner k of triangle t
            // is at 3 * t + k.
            const Vec3 v = vertex(g.indices()[3 * t + k]);
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
    }
    EXPECT_TRUE(peak);
    // These bounds belong to a box of size (2, 1, 2) centred on (1, 0.5, 2).
    EXPECT_LT(glm::length(low - Vec3(0, 0, 1)), 1e-4f);
    EXPECT_LT(glm::length(high - Vec3(2, 1, 3)), 1e-4f);
    EXPECT_NE(nav.mesh(), nullptr);  // the broken surface does not stop the bake
}

TEST_F(NavContent, BadNavFieldsFailWithTheirPlaceInTheFile) {
    struct Bad {
        const char* scene;
        // The path of the faulty field inside the JSON document, with array positions as numbers.
        const char* pointer;
        const char* expected;  // a part of the message
    };
    const Bad bad[] = {
        {"LowercaseShape", "/objects/0/components/0/fields/shape",
         "one of \"Box\", \"Heightfield\", \"Mesh\", got the string \"box\""},
        {"ObstacleSize", "/objects/0/components/0/fields/size", "an array of 3 numbers [x, y, z], got an array of 2"},
        {"AgentField", "/objects/0/components/0/fields/maxSpeed",
         "a field of host.NavAgent (one of: speed, acceleration,"},
        {"MaxAgents", "/objects/0/components/0/fields/maxAgents", "an integer, got the number 12.5"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.scene);
        EXPECT_FALSE(scenes.loadScene(std::string("bad/") + b.scene));
        const host::ContentError& e = scenes.lastError();
        // The error names the file relative to the content root, with the folder and extension
        // added to the scene name.
        EXPECT_EQ(e.file, std::string("scenes/bad/") + b.scene + ".json");
        EXPECT_EQ(e.pointer, b.pointer);
        // Only a fragment has to match, so the rest of the message, such as the remaining field
        // names, may change.
        EXPECT_NE(e.expected.find(b.expected), std::string::npos) << e.expected;
    }
}

}  // namespace
