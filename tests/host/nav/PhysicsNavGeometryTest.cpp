// The navmesh from physics colliders: terrain and meshes are ground, static solids cut holes,
// moving bodies and triggers stay out.
#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavigationSystem.h"
#include "host/nav/PhysicsNavGeometry.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "host/physics/TerrainCollider.h"

namespace {

using host::Vec3;
using Outcome = host::NavMeshCache::Outcome;

constexpr float frame = 1.0f / 30.0f;  // s
constexpr int platformLayer = 13;

// A world with navigation fed by its physics colliders.
struct ColliderWorld {
    explicit ColliderWorld(const std::filesystem::path& cache)
        : nav(world.addService<host::NavigationSystem>(world, cache)) {
        nav.addGeometrySource(source);
        auto& settings = world.createObject("NavMeshSettings").addComponent<host::NavMeshSettings>();
        settings.agentRadius = 0.5f;
        settings.cellSize = 0.25f;
        settings.cellHeight = 0.1f;
        settings.walkableLayers = 1 << platformLayer;
    }
    ~ColliderWorld() { nav.removeGeometrySource(source); }

    // 40 x 40 m of flat terrain centred on the origin, 1 m between samples.
    host::TerrainCollider& terrain() {
        auto& ground = world.createObject("Ground");
        ground.transform().setPosition({-20, 0, -20});
        auto& t = ground.addComponent<host::TerrainCollider>();
        t.setHeights(41, 41, {1, 1}, std::vector<float>(41 * 41, 0.0f));
        return t;
    }
    host::BoxCollider& box(const char* name, Vec3 position, Vec3 size) {
        auto& o = world.createObject(name);
        o.transform().setPosition(position);
        auto& b = o.addComponent<host::BoxCollider>();
        b.setSize(size);
        return b;
    }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += frame) world.tick(frame);
    }

    host::World world{3};
    host::PhysicsNavGeometry source{world};
    host::NavigationSystem& nav;
};

// The wall of NavTestWorld as a box collider on collider terrain, with a crate on a body, a
// trigger zone across the way and a disabled box that must all stay out of the mesh.
void buildWallOfColliders(ColliderWorld& w) {
    w.terrain();
    w.box("Wall", {0, 1.5f, 0}, {2, 3, 16});
    w.box("Crate", {10, 0.5f, 0}, {1, 1, 1}).sceneObject()->addComponent<host::RigidBody>();
    w.box("Zone", {-5, 1, 0}, {1, 2, 40}).setTrigger(true);
    w.box("Off", {5, 1, 0}, {1, 2, 40}).setEnabled(false);
}

TEST(PhysicsNavGeometryTest, AgentDrivesRoundAStaticBoxOnTerrainToItsGoal) {
    navtest::TempDir cache;
    ColliderWorld w(cache.path());
    buildWallOfColliders(w);

    host::NavMesh* mesh = w.nav.mesh();
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->isOnMesh({0, 0, 0}));  // the wall's hole
    EXPECT_TRUE(mesh->isOnMesh({0, 0, 12}));  // past its end
    EXPECT_TRUE(mesh->isOnMesh({10, 0, 0}));  // under the crate on its body
    EXPECT_TRUE(mesh->isOnMesh({-5, 0, 0}));  // the trigger
    EXPECT_TRUE(mesh->isOnMesh({5, 0, 0}));   // the disabled box

    auto& tank = w.world.createObject("Tank");
    tank.transform().setPosition({-10, 0, 0});
    auto& agent = tank.addComponent<host::NavAgent>();
    agent.speed = 6.0f;
    agent.acceleration = 20.0f;
    ASSERT_TRUE(agent.setDestination({10, 0, 0}));
    float travelled = 0.0f;
    Vec3 last = tank.transform().position();
    for (float t = 0.0f; t < 20.0f && !(agent.hasPath() && agent.remainingDistance() < 0.05f); t += frame) {
        w.world.tick(frame);
        const Vec3 p = tank.transform().position();
        ASSERT_FALSE(navtest::insideWall(p, 0.4f)) << p.x << ", " << p.z;
        travelled += glm::distance(p, last);
        last = p;
    }
    EXPECT_LT(glm::distance(tank.transform().position(), Vec3(10, 0, 0)), 0.5f);
    EXPECT_GT(travelled, 25.0f);  // round an end of the wall, not through it (20 m straight)
}

TEST(PhysicsNavGeometryTest, SameCollidersGiveTheSameKeyAndAMovedOneAnother) {
    navtest::TempDir cache;
    std::uint64_t first = 0;
    {
        ColliderWorld w(cache.path());
        buildWallOfColliders(w);
        ASSERT_TRUE(w.nav.mesh());
        EXPECT_EQ(w.nav.lastOutcome(), Outcome::Baked);
        first = host::NavMeshCache::key(w.nav.collectGeometry(), w.nav.bakeSettings());
    }
    ColliderWorld w(cache.path());
    buildWallOfColliders(w);
    ASSERT_TRUE(w.nav.mesh());
    EXPECT_EQ(w.nav.lastOutcome(), Outcome::Hit);
    EXPECT_EQ(host::NavMeshCache::key(w.nav.collectGeometry(), w.nav.bakeSettings()), first);
    // The crate rides its body: moving it leaves the key alone; moving the wall does not.
    w.world.find("Crate")->transform().setPosition({12, 0.5f, 3});
    EXPECT_EQ(host::NavMeshCache::key(w.nav.collectGeometry(), w.nav.bakeSettings()), first);
    w.world.find("Wall")->transform().setPosition({1, 1.5f, 0});
    EXPECT_NE(host::NavMeshCache::key(w.nav.collectGeometry(), w.nav.bakeSettings()), first);
}

// A 6 m wide solid 1 m tall at the origin, of each shape, on an obstacle layer or the platform
// layer: a hole in the ground, or a platform with a walkable top.
TEST(PhysicsNavGeometryTest, StaticSolidsAreObstaclesUnlessOnAWalkableLayer) {
    enum class Shape { Box, Sphere, Capsule, Mesh };
    struct Case {
        Shape shape;
        int layer;
        bool walkableTop;
    };
    const Case cases[] = {
        {Shape::Box, 0, false},     {Shape::Box, platformLayer, true},
        {Shape::Sphere, 0, false},  {Shape::Sphere, platformLayer, true},
        {Shape::Capsule, 0, false}, {Shape::Capsule, platformLayer, true},
        {Shape::Mesh, 0, true},  // meshes are ground on any layer
    };
    constexpr float top = 1.0f;  // m, well above the step height
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(c.shape) << " layer " << c.layer);
        navtest::TempDir cache;
        ColliderWorld w(cache.path());
        w.terrain();
        auto& solid = w.world.createObject("Solid");
        solid.setLayer(c.layer);
        switch (c.shape) {
            case Shape::Box:
                solid.addComponent<host::BoxCollider>().setSize({6, 2 * top, 6});
                break;
            case Shape::Sphere:  // sunk into the ground, its cap standing 1 m proud
                solid.transform().setPosition({0, top - 3.0f, 0});
                solid.addComponent<host::SphereCollider>().setRadius(3.0f);
                break;
            case Shape::Capsule: {  // lying along x, half sunk
                solid.transform().setPosition({0, top - 1.5f, 0});
                auto& capsule = solid.addComponent<host::CapsuleCollider>();
                capsule.setDirection(host::CapsuleCollider::kAxisX);
                capsule.setRadius(1.5f);
                capsule.setHeight(6.0f);
                break;
            }
            case Shape::Mesh:  // a floating deck
                solid.transform().setPosition({-3, top, -3});
                solid.addComponent<host::MeshCollider>().setMesh({{0, 0, 0}, {0, 0, 6}, {6, 0, 6}, {6, 0, 0}},
                                                                 {0, 1, 2, 0, 2, 3});
                break;
        }
        host::NavMesh* mesh = w.nav.mesh();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->findNearestPoint({0, top, 0}, {0.5f, 0.3f, 0.5f}).has_value(), c.walkableTop);
        EXPECT_FALSE(mesh->isOnMesh({0, 0, 0}));  // no room below a platform either
        EXPECT_TRUE(mesh->isOnMesh({12, 0, 12}));
    }
}

}  // namespace

// Moves its object to a place when the scene starts, as props that settle onto the ground do.
class MoveOnStart final : public host::Behaviour {
public:
    Vec3 to{0};
    void OnStart() override { transform()->setPosition(to); }
};

TEST(PhysicsNavGeometryTest, ANewScenesAgentsWaitUntilItsObjectsHaveStarted) {
    navtest::TempDir cache;
    ColliderWorld w(cache.path());
    w.world.scheduleSceneSwap("Arena", [&](host::World&) {
        w.terrain();
        auto& wall = w.box("Wall", {0, 1.5f, 100}, {2, 3, 16});  // far off until it starts
        wall.sceneObject()->addComponent<MoveOnStart>().to = {0, 1.5f, 0};
        w.world.createObject("Tank").addComponent<host::NavAgent>();
    });
    w.world.tick(frame);
    host::NavMesh* mesh = w.nav.mesh();
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->isOnMesh({0, 0, 0})) << "the mesh is made from the wall where it started";
}
