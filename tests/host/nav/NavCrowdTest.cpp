/*
 * Walks agents over a navmesh with a wall in it and checks how the crowd steers, stops, warps and
 * refuses bad input. The mesh is built once for the whole suite and shared, while each test gets a
 * new crowd on it. A test adds an agent, gives it a destination and then calls update in steps of
 * a thirtieth of a second, because the path is found and followed only during updates. Positions,
 * speeds and remaining distances are compared with tolerances, as steering does not land on exact
 * values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "NavTestWorld.h"
#include "host/nav/NavCrowd.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshBuilder.h"
#include "host/platform/LogCapture.h"

namespace {

constexpr float frame = 1.0f / 30.0f;  // s

class NavCrowdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mesh_ = host::NavMeshBuilder::build(navtest::wallWorld(), navtest::smallAgent()); }
    // Every test's crowd, which refers to the mesh, has already gone with its fixture by now.
    static void TearDownTestSuite() { mesh_.reset(); }
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no test uses a missing
        // mesh.
        ASSERT_TRUE(mesh_);
        crowd_ = std::make_unique<host::NavCrowd>(*mesh_);
    }
    static host::NavAgentParams agent() {
        host::NavAgentParams p;
        p.radius = 0.5f;
        p.speed = 4.0f;
        p.acceleration = 20.0f;
        return p;
    }
    // Steps until every agent is within `near` of its destination or time runs out.
    float runUntilArrived(std::initializer_list<int> ids, float near, float maxSeconds) {
        // Returns the simulated seconds used. A result of maxSeconds or more means that some agent
        // did not arrive, so a caller must check the time or the position afterwards.
        float t = 0.0f;
        for (; t < maxSeconds; t += frame) {
            bool all = true;
            // An agent whose path is still pending reports an infinite distance, so it cannot pass
            // for one that has arrived.
            for (int id : ids) all = all && crowd_->remainingDistance(id) <= near;
            if (all) break;
            crowd_->update(frame);
        }
        return t;
    }

    static std::unique_ptr<host::NavMesh> mesh_;
    std::unique_ptr<host::NavCrowd> crowd_;
};
std::unique_ptr<host::NavMesh> NavCrowdTest::mesh_;

TEST_F(NavCrowdTest, AgentWalksAroundTheWallToItsGoal) {
    const int id = crowd_->add({-10, 0, 0}, agent());
    ASSERT_GE(id, 0);
    EXPECT_TRUE(crowd_->isOnMesh(id));
    ASSERT_TRUE(crowd_->setDestination(id, {10, 0, 0}));
    EXPECT_TRUE(crowd_->pathPending(id));
    // Infinity rather than zero, so that code waiting for a small distance does not take a fresh
    // order for a finished one.
    EXPECT_EQ(crowd_->remainingDistance(id), std::numeric_limits<float>::infinity());
    float widest = 0.0f, fastest = 0.0f;
    bool sawPath = false;
    for (float t = 0.0f; t < 20.0f; t += frame) {
        crowd_->update(frame);
        const glm::vec3 p = crowd_->position(id);
        ASSERT_FALSE(navtest::insideWall(p, 0.4f)) << "at " << p.x << ", " << p.z << " after " << t << " s";
        widest = std::max(widest, std::abs(p.z));
        fastest = std::max(fastest, glm::length(crowd_->velocity(id)));
        // Taken on the first frame with a path, while nearly the whole way is still ahead.
        if (!crowd_->pathPending(id) && crowd_->hasPath(id) && !sawPath) {
            sawPath = true;
            // Each half of the way round the wall is at least the length of (10, 8.5), about 13.1
            // m, so the bound is about 25.2 m. The straight line through the wall is only 20 m and
            // would fail.
            EXPECT_GT(crowd_->remainingDistance(id), 2.0f * glm::length(glm::vec2(10.0f, 8.5f)) - 1.0f);
            EXPECT_FALSE(crowd_->pathPartial(id));
        }
        if (crowd_->remainingDistance(id) < 0.05f) break;
    }
    EXPECT_TRUE(sawPath);
    EXPECT_NEAR(crowd_->position(id).x, 10.0f, 0.1f);
    EXPECT_NEAR(crowd_->position(id).z, 0.0f, 0.1f);
    EXPECT_GT(widest, 8.4f);
    EXPECT_LE(fastest, agent().speed + 0.01f);
    // The agent must also come near its full speed of 4, above 3.6, so one that merely crawls to
    // the goal does not pass.
    EXPECT_GT(fastest, agent().speed * 0.9f);
}

TEST_F(NavCrowdTest, DestinationOffTheMeshIsSnapped) {
    const int id = crowd_->add({-10, 0, 0}, agent());
    ASSERT_TRUE(crowd_->setDestination(id, {-10, 5, 60}));  // up in the air, past the edge
    // The goal at z 60 is pulled back to the mesh's border near z 19.5, and its height of 5 drops
    // to the ground.
    EXPECT_NEAR(crowd_->destination(id).z, 19.5f, 0.3f);
    EXPECT_NEAR(crowd_->destination(id).y, 0.0f, 0.15f);
    // 600 steps are 20 s of walking.
    for (int i = 0; i < 30 * 20; ++i) crowd_->update(frame);
    // Avoidance keeps the agent about its radius from the mesh border it is heading for.
    EXPECT_NEAR(crowd_->position(id).z, crowd_->destination(id).z, agent().radius);
    EXPECT_NEAR(crowd_->position(id).x, -10.0f, 0.25f);
}

TEST_F(NavCrowdTest, StoppingDistanceAndStopHoldTheAgentShort) {
    host::NavAgentParams p = agent();
    p.stoppingDistance = 3.0f;
    const int id = crowd_->add({-10, 0, 10}, p);
    ASSERT_TRUE(crowd_->setDestination(id, {10, 0, 10}));
    for (int i = 0; i < 30 * 15; ++i) crowd_->update(frame);
    EXPECT_TRUE(crowd_->hasPath(id));
    // The goal is at x 10 and the stopping distance is 3, so the agent comes to rest near x 7,
    // with its path kept.
    EXPECT_NEAR(crowd_->position(id).x, 7.0f, 0.6f);
    EXPECT_LT(glm::length(crowd_->velocity(id)), 0.05f);

    const int other = crowd_->add({-10, 0, -10}, agent());
    ASSERT_TRUE(crowd_->setDestination(other, {10, 0, -10}));
    for (int i = 0; i < 30; ++i) crowd_->update(frame);
    crowd_->setStopped(other, true);
    // A second is ample for braking: from speed 4 at an acceleration of 20 it takes about 0.2 s.
    // The position noted after it should then no longer change.
    for (int i = 0; i < 30; ++i) crowd_->update(frame);
    const glm::vec3 heldAt = crowd_->position(other);
    for (int i = 0; i < 30; ++i) crowd_->update(frame);
    EXPECT_LT(glm::distance(crowd_->position(other), heldAt), 0.01f);
    EXPECT_TRUE(crowd_->isStopped(other));
    EXPECT_TRUE(crowd_->hasPath(other));
    // The destination and path were kept during the stop, so the agent walks on without a new
    // order.
    crowd_->setStopped(other, false);
    runUntilArrived({other}, 0.05f, 20.0f);
    EXPECT_NEAR(crowd_->position(other).x, 10.0f, 0.1f);
}

TEST_F(NavCrowdTest, WarpMovesTheAgentAndKeepsItsDestination) {
    const int id = crowd_->add({-10, 0, 0}, agent());
    ASSERT_TRUE(crowd_->setDestination(id, {10, 0, 0}));
    for (int i = 0; i < 30; ++i) crowd_->update(frame);
    // Makes sure the agent is really moving, or the zero velocity after the warp would prove
    // nothing.
    ASSERT_GT(glm::length(crowd_->velocity(id)), 1.0f);
    // Past the wall, just short of the goal.
    ASSERT_TRUE(crowd_->warp(id, {8, 0, 2}));
    EXPECT_NEAR(crowd_->position(id).x, 8.0f, 0.01f);
    EXPECT_NEAR(crowd_->position(id).z, 2.0f, 0.01f);
    EXPECT_EQ(crowd_->velocity(id), glm::vec3(0.0f));
    EXPECT_TRUE(crowd_->hasDestination(id));
    const float took = runUntilArrived({id}, 0.05f, 20.0f);
    // From (8, 2) to (10, 0) is about 2.8 m, roughly 0.7 s at full speed. Following the old path
    // round the wall would take far longer.
    EXPECT_LT(took, 2.0f);  // from the warp point, not round the wall
    EXPECT_NEAR(crowd_->position(id).x, 10.0f, 0.1f);
    // Off the mesh: the agent is no longer on it until warped back.
    EXPECT_FALSE(crowd_->warp(id, {0, 0, 0}));
    EXPECT_FALSE(crowd_->isOnMesh(id));
    // An agent that is off the mesh takes no destination, even though the goal itself is a valid
    // point.
    EXPECT_FALSE(crowd_->setDestination(id, {5, 0, 5}));
    EXPECT_TRUE(crowd_->warp(id, {5, 0, 12}));
    EXPECT_TRUE(crowd_->isOnMesh(id));
}

// NaN or infinite points (a bad frame time, a broken transform) never reach Detour, whose
// queries would not end: each is refused, and the crowd says so once.
TEST_F(NavCrowdTest, PointsThatAreNotFiniteAreRefusedWithOneWarning) {
    const host::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(crowd_->add({nan, 0, 0}, agent()), -1);
    const int id = crowd_->add({-10, 0, 0}, agent());
    ASSERT_GE(id, 0);
    ASSERT_TRUE(crowd_->setDestination(id, {10, 0, 0}));
    EXPECT_FALSE(crowd_->setDestination(id, {0, inf, 0}));
    EXPECT_FALSE(crowd_->warp(id, {nan, nan, nan}));
    // These two calls return nothing, so whether they were refused shows only in the unchanged
    // position below.
    crowd_->moveTo(id, {-inf, 0, 0});
    crowd_->setVelocity(id, {nan, 0, 0});
    crowd_->update(nan);
    EXPECT_TRUE(crowd_->isOnMesh(id));
    EXPECT_TRUE(crowd_->hasDestination(id));  // the good destination stays
    // The only update so far had a NaN time step and was ignored, so the agent has not left its
    // start.
    EXPECT_NEAR(crowd_->position(id).x, -10.0f, 0.01f);
    EXPECT_FALSE(mesh_->findPath({nan, 0, 0}, {10, 0, 0}).complete);
    EXPECT_FALSE(mesh_->findNearestPoint({0, 0, inf}).has_value());
    // One warning stands for all the refused calls above, so a bad value that returns every frame
    // does not flood the log.
    EXPECT_EQ(log.count(spdlog::level::warn), 1u);
}

TEST_F(NavCrowdTest, CrossingAgentsDoNotOverlap) {
    // Head-on along the same line, and crossing at right angles.
    struct Case {
        glm::vec3 startA, goalA, startB, goalB;
    };
    // In the first case the agents swap places. In the second both have 8 m to go to the crossing
    // at (-10, 12), so at equal speed they would collide there if neither gave way.
    const Case cases[] = {
        {{-18, 0, 14}, {-2, 0, 14}, {-2, 0, 14}, {-18, 0, 14}},
        {{-18, 0, 12}, {-2, 0, 12}, {-10, 0, 4}, {-10, 0, 19}},
    };
    for (const Case& c : cases) {
        // A new crowd for each case, so the agents of the case before are not in the way.
        crowd_ = std::make_unique<host::NavCrowd>(*mesh_);
        const int a = crowd_->add(c.startA, agent()), b = crowd_->add(c.startB, agent());
        ASSERT_TRUE(crowd_->setDestination(a, c.goalA));
        ASSERT_TRUE(crowd_->setDestination(b, c.goalB));
        float closest = 1e9f;
        for (float t = 0.0f; t < 20.0f; t += frame) {
            crowd_->update(frame);
            closest = std::min(closest, glm::distance(crowd_->position(a), crowd_->position(b)));
        }
        // Two radii of 0.5 make 1 m between centres. The factor allows a brief squeeze down to 0.9
        // m.
        EXPECT_GE(closest, 2.0f * agent().radius * 0.9f);
        EXPECT_LT(glm::distance(crowd_->position(a), c.goalA), 0.3f);
        EXPECT_LT(glm::distance(crowd_->position(b), c.goalB), 0.3f);
    }
}

TEST_F(NavCrowdTest, FullCrowdRefusesAndRemovedIdsAreReused) {
    host::NavCrowd small(*mesh_, 2);
    const int a = small.add({-10, 0, 0}, agent()), b = small.add({-10, 0, 5}, agent());
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_EQ(small.add({-10, 0, 10}, agent()), -1);
    small.remove(a);
    EXPECT_FALSE(small.valid(a));
    EXPECT_EQ(small.agentCount(), 1);
    const int c = small.add({-10, 0, 10}, agent());
    // The freed id goes to the next agent, so an id kept after its removal may later name a
    // different one.
    EXPECT_EQ(c, a);
    EXPECT_FALSE(small.hasDestination(c));  // nothing left over from the removed agent
}

}  // namespace
