/*
 * Runs agents in a ticking world and checks how the navigation system bakes or loads its mesh,
 * places agents in the crowd and writes their movement back to the scene objects. A test fills the
 * world, sets destinations and ticks; the mesh is made on first need, either by a tick with agents
 * or by a direct call to mesh(). Some changes show at once, such as disabling or warping an agent,
 * while others are checked after a tick, such as destroying an object or swapping the scene.
 */
#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavCrowd.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavGeometrySource.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavigationSystem.h"

namespace {

using host::NavAgent;
using host::NavigationSystem;
using host::Vec3;
using Outcome = host::NavMeshCache::Outcome;

constexpr float frame = 1.0f / 30.0f;  // s

// Gives each test a fresh world and an empty cache folder, so a first mesh is baked rather than
// loaded. nav_ is borrowed from world_ and must not be used once TearDown() has reset it, which
// happens before cacheDir_ removes the folder.
class NavigationSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<host::World>(7);
        nav_ = &world_->addService<NavigationSystem>(*world_, cacheDir_.path());
    }
    void TearDown() override { world_.reset(); }

    // The returned reference belongs to the world's object. At 20 m/s2 the agent reaches its 4 m/s
    // in about 0.2 s, so run times in the tests are close to distance over speed.
    NavAgent& addTank(Vec3 at, const char* name = "Tank") {
        auto& tank = world_->createObject(name);
        tank.transform().setPosition(at);
        auto& agent = tank.addComponent<NavAgent>();
        agent.radius = 0.5f;
        agent.speed = 4.0f;
        agent.acceleration = 20.0f;
        agent.angularSpeed = 360.0f;
        return agent;
    }
    // Ticks in whole frames, so slightly more than the given time may pass.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += frame) world_->tick(frame);
    }

    navtest::TempDir cacheDir_;
    std::unique_ptr<host::World> world_;
    NavigationSystem* nav_ = nullptr;
};

TEST_F(NavigationSystemTest, AgentDrivesItsObjectAroundTheWallFacingItsWay) {
    navtest::buildWallScene(*world_);
    NavAgent& agent = addTank({-10, 0, 0});
    host::Transform& tank = *agent.transform();
    EXPECT_TRUE(agent.setDestination({10, 0, 0}));
    // The destination is accepted before the agent has been placed; the path comes with later
    // ticks.
    EXPECT_TRUE(agent.pathPending());
    world_->tick(frame);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(nav_->lastOutcome(), Outcome::Baked);
    int facingChecks = 0;
    // Ends on arrival or after 20 s. hasPath() is asked first, so a remaining distance read while
    // there is no path cannot end the drive early.
    for (float t = 0.0f; t < 20.0f && !(agent.hasPath() && agent.remainingDistance() < 0.05f); t += frame) {
        world_->tick(frame);
        ASSERT_FALSE(navtest::insideWall(tank.position(), 0.4f)) << tank.position().x << ", " << tank.position().z;
        EXPECT_EQ(tank.position(), agent.nextPosition());
        const Vec3 v = agent.velocity();
        // Facing is judged near full speed and after the first second, which leaves out the turn
        // at the start. A dot product of 0.9 allows about 26 degrees.
        if (glm::length(v) > 3.0f && t > 1.0f) {
            ++facingChecks;
            EXPECT_GT(glm::dot(tank.forward(), glm::normalize(v)), 0.9f) << "at " << t << " s";
        }
    }
    // More than a second's worth of frames, so the condition above cannot quietly skip the facing
    // check.
    EXPECT_GT(facingChecks, 30);
    EXPECT_NEAR(tank.position().x, 10.0f, 0.1f);
    EXPECT_NEAR(tank.position().z, 0.0f, 0.1f);
    EXPECT_FALSE(agent.pathPending());
}

TEST_F(NavigationSystemTest, MovingTheObjectByCodeWarpsTheAgent) {
    navtest::buildWallScene(*world_);
    NavAgent& agent = addTank({-10, 0, 0});
    agent.setDestination({10, 0, 0});
    run(1.0f);
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    agent.transform()->setPosition({8, 0, 2});
    world_->tick(frame);
    // Started the frame from the new place, not from where the crowd had it.
    EXPECT_LT(glm::distance(agent.transform()->position(), Vec3(8, 0, 2)), agent.speed * frame + 0.01f);
    // The warp keeps the destination: about 2.8 m remain from (8, 2) to (10, 0), well within the
    // next two seconds.
    EXPECT_TRUE(agent.hasPath());
    run(2.0f);
    EXPECT_NEAR(agent.transform()->position().x, 10.0f, 0.1f);

    // Moved by code onto the wall: off the mesh until moved back.
    agent.transform()->setPosition({0, 0, 0});
    world_->tick(frame);
    EXPECT_FALSE(agent.isOnNavMesh());
    // An agent off the mesh leaves its object where the code put it.
    EXPECT_EQ(agent.transform()->position(), Vec3(0, 0, 0));
    // warp() takes effect without a tick, as the checks right after it show.
    EXPECT_TRUE(agent.warp({-5, 0, -12}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform()->position().z, -12.0f, 0.01f);
}

TEST_F(NavigationSystemTest, BaseOffsetStoppingDistanceAndStop) {
    navtest::buildWallScene(*world_);
    // Driving along z = 10 passes the wall's end at 8.5, so the way is straight and the stopping
    // point easy to work out.
    NavAgent& agent = addTank({-10, 0.7f, 10});
    agent.baseOffset = 0.7f;
    agent.stoppingDistance = 2.0f;
    agent.setDestination({10, 0, 10});
    run(10.0f);
    // The offset lifts the object 0.7 m above the mesh, which itself may lie about a cell height
    // above the ground.
    EXPECT_NEAR(agent.transform()->position().y, 0.7f, 0.15f);
    // Stops 2 m short of the goal: 10 - 2 = 8. The path is kept after arrival.
    EXPECT_NEAR(agent.transform()->position().x, 8.0f, 0.6f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    EXPECT_TRUE(agent.hasPath());

    agent.setDestination({-10, 0, 10});
    run(1.0f);
    agent.setStopped(true);
    // One second to brake before the position is recorded; from then on it must not change at all.
    run(1.0f);
    const Vec3 held = agent.transform()->position();
    run(1.0f);
    EXPECT_EQ(agent.transform()->position(), held);
    agent.setStopped(false);
    run(6.0f);
    // The destination survives the stop, and the agent again halts 2 m short: -10 + 2 = -8.
    EXPECT_NEAR(agent.transform()->position().x, -8.0f, 0.6f);
}

TEST_F(NavigationSystemTest, DisableAndDestroyLeaveTheCrowd) {
    navtest::buildWallScene(*world_);
    NavAgent& agent = addTank({-10, 0, 0});
    NavAgent& other = addTank({-10, 0, 5}, "Other");
    agent.setDestination({-10, 0, 15});
    run(0.5f);
    ASSERT_EQ(nav_->crowd()->agentCount(), 2);
    agent.setEnabled(false);
    // Checked without a tick in between: disabling removes the agent from the crowd at once.
    EXPECT_EQ(nav_->crowd()->agentCount(), 1);
    const Vec3 parked = agent.transform()->position();
    run(0.5f);
    EXPECT_EQ(agent.transform()->position(), parked);
    EXPECT_FALSE(agent.hasPath());
    agent.setEnabled(true);
    // Enabling takes a few frames to put the agent back. Its path was dropped, so it rejoins where
    // it was parked and stays there.
    run(0.1f);
    EXPECT_EQ(nav_->crowd()->agentCount(), 2);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(glm::distance(agent.transform()->position(), parked), 0.01f);
    world_->destroy(*other.sceneObject());
    // The tick lets the destruction take effect before the crowd and the agent list are counted.
    world_->tick(frame);
    EXPECT_EQ(nav_->crowd()->agentCount(), 1);
    EXPECT_EQ(nav_->agents().size(), 1u);
}

TEST_F(NavigationSystemTest, SameSceneLoadsFromTheCacheAndAChangedOneBakes) {
    navtest::buildWallScene(*world_);
    ASSERT_TRUE(nav_->mesh());
    EXPECT_EQ(nav_->lastOutcome(), Outcome::Baked);
    const int polygons = nav_->mesh()->polygonCount();

    // The swap is carried out by the next tick. The rebuilt scene has the same geometry and
    // settings, hence the same key and a hit in the cache.
    world_->scheduleSceneSwap("again", [](host::World& w) { navtest::buildWallScene(w); });
    world_->tick(frame);
    EXPECT_FALSE(nav_->lastOutcome());  // nothing needed the mesh yet
    ASSERT_TRUE(nav_->mesh());
    EXPECT_EQ(nav_->lastOutcome(), Outcome::Hit);
    EXPECT_EQ(nav_->mesh()->polygonCount(), polygons);

    world_->scheduleSceneSwap("moved", [](host::World& w) {
        navtest::buildWallScene(w);
        // Moving the wall by 3 m changes the geometry and so the key, which no stored file
        // matches.
        w.find("Wall")->transform().setPosition({3, 1.5f, 0});
    });
    world_->tick(frame);
    ASSERT_TRUE(nav_->mesh());
    EXPECT_EQ(nav_->lastOutcome(), Outcome::Baked);
}

TEST_F(NavigationSystemTest, ExtraGeometrySourceAndNoGeometry) {
    // No walkable geometry: agents stay unplaced and nothing breaks.
    NavAgent& agent = addTank({0, 0, 0});
    agent.setDestination({5, 0, 5});
    run(0.2f);
    EXPECT_FALSE(nav_->mesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(nav_->lastOutcome(), Outcome::Failed);

    // Stands in for a system that supplies geometry without any scene components.
    struct Floor final : host::NavGeometrySource {
        void collectNavGeometry(host::NavGeometry& out) override {
            out.addBox({0, -0.5f, 0}, {20, 0.5f, 20}, glm::quat(1, 0, 0, 0), host::NavGeometry::Surface::Walkable);
        }
    } floor;
    nav_->addGeometrySource(floor);
    // The earlier attempt had failed, so the system is told to collect and bake again with the new
    // source.
    nav_->invalidate();
    run(0.2f);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({5, 0, 5}));
    run(5.0f);
    const Vec3 at = agent.transform()->position();
    // Compares x and z alone, since the height is checked against the cell height below.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(5, 5)), 0.1f);
    // The mesh lies up to one cell height (default 0.2 m) above the ground it was baked from.
    const float cellHeight = nav_->bakeSettings().cellHeight;
    EXPECT_GE(at.y, 0.0f);
    EXPECT_LE(at.y, cellHeight + 0.01f);
    // The query is 3 m above the floor and within the 4 m range; the one at 30 m is out of reach
    // and must find nothing.
    const auto sampled = nav_->samplePosition({5, 3, 5}, 4.0f);
    ASSERT_TRUE(sampled);
    EXPECT_NEAR(sampled->y, at.y, 0.01f);
    EXPECT_FALSE(nav_->samplePosition({5, 30, 5}, 4.0f));
    // floor is a local that dies before TearDown() resets the world, so it has to be taken out
    // first.
    nav_->removeGeometrySource(floor);
    nav_->invalidate();
}

}  // namespace
