/*
 * Bakes small hand-made scenes and checks the resulting navmesh against distances worked out from
 * the geometry. The NavMeshTest cases share one mesh of the wall world and query it for paths,
 * nearest points, raycasts, raw data and debug lines. The NavMeshBuilderTest cases build their own
 * geometry to probe slope, step height, obstacles, terrain and input that must yield no mesh.
 * Expected borders lie one agent radius, 0.5 m, away from floor edges and obstacle sides, with
 * tolerances for the rounding to cells.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NavTestWorld.h"
#include "host/nav/DebugDraw.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshBuilder.h"

namespace {

using host::NavGeometry;
using host::NavMesh;

// The mesh is baked once for the suite, since the tests only query it. They assert mesh_ first, so
// a failed bake ends them before it is dereferenced.
class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mesh_ = host::NavMeshBuilder::build(navtest::wallWorld(), navtest::smallAgent()); }
    static void TearDownTestSuite() { mesh_.reset(); }
    static std::unique_ptr<NavMesh> mesh_;
};
std::unique_ptr<NavMesh> NavMeshTest::mesh_;

TEST_F(NavMeshTest, PathBendsAroundTheWall) {
    ASSERT_TRUE(mesh_);
    const host::NavPath path = mesh_->findPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(path.found());
    EXPECT_TRUE(path.complete);
    EXPECT_NEAR(path.corners.front().x, -10.0f, 0.1f);
    EXPECT_NEAR(path.corners.back().x, 10.0f, 0.1f);
    // Start, goal and at least one bend between them; a straight path would have two corners.
    ASSERT_GE(path.corners.size(), 3u);
    // Round an end of the wall, clear of it by the agent radius.
    bool rounded = false;
    // The wall ends at z = 8, so the agent's centre has to pass at 8 + 0.5 = 8.5. The checks allow
    // 0.1 m less: a margin of 0.4 and a turn at 8.4.
    for (const glm::vec3& c : path.corners) {
        EXPECT_FALSE(navtest::insideWall(c, 0.4f)) << c.x << ", " << c.z;
        rounded = rounded || std::abs(c.z) >= 8.4f;
    }
    EXPECT_TRUE(rounded);
    // The shortest way round is two legs of sqrt(10^2 + 8.5^2), about 13.1 m, so roughly 26.2 m in
    // all against 20 m straight through. Half a metre is left for rounding.
    EXPECT_GT(path.length(), 2.0f * glm::length(glm::vec2(10.0f, 8.5f)) - 0.5f);
    // Straight segments between corners stay off the wall too.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_FALSE(navtest::insideWall(glm::mix(path.corners[i - 1], path.corners[i], t), 0.3f));
}

TEST_F(NavMeshTest, PointsOffTheMeshSnapToTheNearestMeshPoint) {
    ASSERT_TRUE(mesh_);
    struct Case {
        glm::vec3 query;
        glm::vec3 expected;
        float tolerance;
    };
    // The expected borders follow from the agent radius: the wall's side at 1 + 0.5 = 1.5 and the
    // floor's edge at 20 - 0.5 = 19.5.
    const Case cases[] = {
        {{-5, 0, 3}, {-5, 0, 3}, 0.05f},     // on the mesh already
        {{-5, 3, 3}, {-5, 0, 3}, 0.05f},     // above the floor
        {{0.5f, 3, 0}, {1.5f, 0, 0}, 0.3f},  // inside the wall: just off its nearer side
        {{60, 0, 0}, {19.5f, 0, 0}, 0.3f},   // far past the floor's edge
    };
    for (const Case& c : cases) {
        const auto p = mesh_->findNearestPoint(c.query);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, c.expected.x, c.tolerance) << c.query.x;
        // Height has its own tolerance, as the mesh surface may lie about one cell height (0.1 m)
        // off the floor.
        EXPECT_NEAR(p->y, c.expected.y, 0.15f) << c.query.x;
        EXPECT_NEAR(p->z, c.expected.z, c.tolerance) << c.query.x;
    }
    EXPECT_TRUE(mesh_->isOnMesh({-5, 0, 3}));
    EXPECT_FALSE(mesh_->isOnMesh({0, 0, 0}));
}

TEST_F(NavMeshTest, RaycastStopsAtTheWallButNotAlongIt) {
    ASSERT_TRUE(mesh_);
    const host::NavRaycastHit blocked = mesh_->raycast({-10, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(blocked.hit);
    // The ray meets the mesh border at -1 - 0.5 = -1.5, which is 8.5 m from its start at -10. The
    // normal points back towards the start, hence a negative x.
    EXPECT_NEAR(blocked.position.x, -1.5f, 0.3f);
    EXPECT_NEAR(blocked.distance, 8.5f, 0.3f);
    EXPECT_LT(blocked.normal.x, -0.9f);
    const host::NavRaycastHit clear = mesh_->raycast({-10, 0, 0}, {-10, 0, 15});
    EXPECT_FALSE(clear.hit);
    // With nothing in the way, distance is the full length of the ray.
    EXPECT_NEAR(clear.distance, 15.0f, 0.01f);
}

TEST_F(NavMeshTest, DataRoundTripsAndGarbageIsRefused) {
    ASSERT_TRUE(mesh_);
    const std::vector<std::uint8_t> bytes(mesh_->data().begin(), mesh_->data().end());
    const auto copy = NavMesh::fromData(bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->polygonCount(), mesh_->polygonCount());
    // Cutting four bytes leaves the beginning intact, so the data has to be refused for its
    // length; the filler below has the right length but the wrong content.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 4);
    EXPECT_FALSE(NavMesh::fromData(truncated));
    EXPECT_FALSE(NavMesh::fromData(std::vector<std::uint8_t>(bytes.size(), 0x5a)));
    EXPECT_FALSE(NavMesh::fromData({}));
}

TEST(NavMeshBuilderTest, SlopesStepsAndHolesFollowTheSettings) {
    // A 10 m floor, a ramp up to a 2 m platform at the given angle, and a 0.3 m step.
    const auto world = [](float rampDegrees) {
        NavGeometry g;
        g.addBox({0, -0.5f, 0}, {10, 0.5f, 10}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Walkable);
        // The run sets the angle for a fixed rise of 2 m: about 5.5 m at 20 degrees, 2 m at 45.
        const float rise = 2.0f, run = rise / std::tan(glm::radians(rampDegrees));
        const glm::vec3 ramp[] = {{-3, 0, 2}, {-3, rise, 2 + run}, {3, rise, 2 + run}, {3, 0, 2}};
        // Both triangles wind so that their normals point upwards.
        const std::uint32_t rampTris[] = {0, 1, 2, 0, 2, 3};
        g.addTriangles(ramp, rampTris, NavGeometry::Surface::Walkable);
        // The box centre sits half a metre below the rise, so its top is level with the ramp's
        // upper edge, and its near side starts where the ramp ends.
        g.addBox({0, rise - 0.5f, 2 + run + 3}, {3, 0.5f, 3}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Walkable);
        return g;
    };
    host::NavBakeSettings s = navtest::smallAgent();
    s.agentMaxSlope = 30.0f;
    for (float angle : {20.0f, 45.0f}) {
        const auto mesh = host::NavMeshBuilder::build(world(angle), s);
        ASSERT_TRUE(mesh);
        // Repeats the run from the lambda to aim at the middle of the platform.
        const float run = 2.0f / std::tan(glm::radians(angle));
        const host::NavPath up = mesh->findPath({0, 0, -5}, {0, 2, 2 + run + 3});
        ASSERT_TRUE(up.found());
        // Too steep a ramp still gives a path, but an incomplete one. With a limit of 30, the 20
        // degree ramp must complete and the 45 degree one must not.
        EXPECT_EQ(up.complete, angle < s.agentMaxSlope) << angle;
    }
    // The same step is climbable or not with the agent's step height.
    for (float climb : {0.2f, 0.5f}) {
        NavGeometry g;
        g.addBox({0, -0.5f, 0}, {10, 0.5f, 10}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Walkable);
        // Centre 0.15 plus half height 0.15 puts the top at 0.3 m, between the two climb values
        // tried.
        g.addBox({0, 0.15f, 5}, {10, 0.15f, 5}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Walkable);
        s.agentMaxClimb = climb;
        const auto mesh = host::NavMeshBuilder::build(g, s);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->findPath({0, 0, -5}, {0, 0.3f, 5}).complete, climb > 0.3f) << climb;
    }
}

TEST(NavMeshBuilderTest, ObstaclesAreSolidAndTheirTopsUnwalkable) {
    // A hollow-looking 10 x 10 x 3 m block: nothing inside or on top of it is mesh.
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {15, 0.5f, 15}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Walkable);
    g.addBox({0, 1.5f, 0}, {5, 1.5f, 5}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Obstacle);
    const auto mesh = host::NavMeshBuilder::build(g, navtest::smallAgent());
    ASSERT_TRUE(mesh);
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 3, 0), glm::vec3(2, 0, -1)}) {
        const auto nearest = mesh->findNearestPoint(p);
        ASSERT_TRUE(nearest);
        // The larger of |x| and |z| measures the distance from a square block: its side is at 5,
        // so mesh starts near 5.5. The height check rules out the block's top at 3 m.
        EXPECT_GE(std::max(std::abs(nearest->x), std::abs(nearest->z)), 5.4f) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(nearest->y, 0.0f, 0.15f);
    }
}

TEST(NavMeshBuilderTest, NothingWalkableBakesNothing) {
    NavGeometry g;
    g.addBox({0, 1, 0}, {2, 1, 2}, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Obstacle);
    EXPECT_TRUE(host::NavMeshBuilder::bake(g, navtest::smallAgent()).empty());
    EXPECT_TRUE(host::NavMeshBuilder::bake(NavGeometry{}, navtest::smallAgent()).empty());
}

// Far-flung geometry would need more cells than int counts hold (or memory gives): refused
// before Recast allocates anything.
TEST(NavMeshBuilderTest, GroundTooLargeForItsCellSizeBakesNothing) {
    // At 0.25 m cells the first ground overflows an int along one axis. The second has 40 million
    // cells a side, which overflows as a product. The third has 8 million by 8, or 64 million,
    // which an int still holds.
    for (const glm::vec3 halfExtents :
         {glm::vec3(1e30f, 0.5f, 1e30f), glm::vec3(5e6f, 0.5f, 5e6f), glm::vec3(1e6f, 0.5f, 1.0f)}) {
        NavGeometry g;
        g.addBox({0, -0.5f, 0}, halfExtents, glm::quat(1, 0, 0, 0), NavGeometry::Surface::Walkable);
        EXPECT_TRUE(host::NavMeshBuilder::bake(g, navtest::smallAgent()).empty()) << halfExtents.x;
    }
}

TEST(NavMeshBuilderTest, RotatedObstacleAndHeightfieldTerrain) {
    // Gentle rolling terrain with a wall turned 45 degrees about y.
    NavGeometry g;
    const int n = 41;
    std::vector<float> heights(n * n);
    // Samples are stored row by row along z. With 41 of them 1 m apart from -20, the terrain spans
    // -20 to 20.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) heights[z * n + x] = 0.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
    g.addHeightfield({-20, 0, -20}, n, n, {1.0f, 1.0f}, heights);
    // The box reaches from y = -2 to 4, so it cuts right through terrain that stays within 0.5 m
    // of zero. Turned by 45 degrees, it stands square across the diagonal route below.
    g.addBox({0, 1, 0}, {0.5f, 3, 6}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)),
             NavGeometry::Surface::Obstacle);
    const auto mesh = host::NavMeshBuilder::build(g, navtest::smallAgent());
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->isOnMesh({0, 0, 0}, 1.0f));
    const host::NavPath path = mesh->findPath({-6, 0, 6}, {6, 0, -6});
    ASSERT_TRUE(path.complete);
    EXPECT_GT(path.length(), glm::distance(glm::vec2(-6, 6), glm::vec2(6, -6)) + 1.0f);
}

// Sums up the lines drawn, so the outline can be checked without a renderer.
class LineCounter final : public host::DebugDraw {
public:
    void line(const glm::vec3& a, const glm::vec3& b, const glm::vec4&) override {
        ++lines;
        length += glm::distance(a, b);
    }
    int lines = 0;
    float length = 0.0f;
};

TEST_F(NavMeshTest, DebugDrawOutlinesTheMesh) {
    ASSERT_TRUE(mesh_);
    LineCounter draw;
    mesh_->drawDebug(draw);
    // Four sides each for the floor and the hole. The length below takes four outer sides of 40 -
    // 1 = 39 m and just the hole's two long sides of 16 + 1 = 17 m, 190 m in total.
    EXPECT_GE(draw.lines, 8);
    // At least the outer border and the hole's border.
    EXPECT_GT(draw.length, 4 * 39.0f + 2 * 17.0f);
}

}  // namespace
