/*
 * Builds small worlds from the fixture's colliders and checks two views of them: static geometry
 * gathered for a walkable layer mask, and debug lines sent to a sink. The first test follows one
 * scene through triangles, obstacle boxes and winding, then repeats the collection with a wider
 * mask. The second counts the lines a sink receives with terrain left out and with it drawn.
 */
#include "PhysicsFixture.h"

#include "host/physics/ColliderDebugDraw.h"
#include "host/physics/DebugLineSink.h"
#include "host/physics/StaticGeometry.h"

namespace host::test {
namespace {

using StaticGeometryTest = PhysicsFixture;

constexpr int kGroundLayer = 0;
constexpr int kWallLayer = 12;

TEST_F(StaticGeometryTest, WalkableLayersGiveTrianglesOthersObstacleBoxes) {
    TerrainCollider& terrain = hillyTerrain();
    terrain.transform()->setPosition(Vec3(-20, 0, -20));
    BoxCollider& step = box("Step", Vec3(3, 0.25f, 3), Vec3(2, 0.5f, 2));
    BoxCollider& wall = box("Wall", Vec3(-5, 1, 0), Vec3(1, 2, 6));
    wall.sceneObject()->setLayer(kWallLayer);
    wall.transform()->setRotation(math::euler(0, 30, 0));
    box("Zone", Vec3(0), Vec3(3)).setTrigger(true);
    dynamicBox("Crate", Vec3(0, 5, 0));
    BoxCollider& off = box("Off", Vec3(8, 0, 0));
    off.setEnabled(false);

    // The mask is 1, layer 0 alone, so the wall on layer 12 has to come back as a box. The
    // trigger, the dynamic crate and the disabled box must leave no trace in either list.
    const StaticGeometry g = collectStaticGeometry(world, 1 << kGroundLayer);
    // 40 x 40 cells of two triangles, plus the step's 12.
    EXPECT_EQ(g.indices.size(), (40u * 40u * 2u + 12u) * 3u);
    ASSERT_EQ(g.obstacles.size(), 1u);
    EXPECT_NEAR(glm::distance(g.obstacles[0].center, Vec3(-5, 1, 0)), 0.0f, 1e-4f);
    // A size of (1, 2, 6) gives half extents (0.5, 1, 3); the 30 degree turn is kept apart in
    // rotation.
    EXPECT_NEAR(glm::distance(g.obstacles[0].halfExtents, Vec3(0.5f, 1, 3)), 0.0f, 1e-4f);
    EXPECT_LT(math::angle(g.obstacles[0].rotation, wall.transform()->rotation()), 1e-3f);

    // Terrain triangles face up and lie on the surface the physics uses.
    int up = 0, terrainTriangles = 40 * 40 * 2;
    // This relies on terrain indices coming before the step's: 3200 triangles fill indices 0 to
    // 9599 and the step starts at 9600.
    for (int i = 0; i < terrainTriangles; ++i) {
        const Vec3 a = g.vertices[g.indices[i * 3]], b = g.vertices[g.indices[i * 3 + 1]],
                   c = g.vertices[g.indices[i * 3 + 2]];
        up += glm::cross(b - a, c - a).y > 0;
        const Vec3 mid = (a + b + c) / 3.0f;
        ASSERT_NEAR(mid.y, *terrain.sampleHeight(mid), 1e-3f);
    }
    EXPECT_EQ(up, terrainTriangles);
    // The step's faces point away from its centre.
    for (size_t i = terrainTriangles * 3; i < g.indices.size(); i += 3) {
        const Vec3 a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - step.transform()->position()), 0.0f);
    }
    // With the wall's layer walkable it turns into triangles instead.
    const StaticGeometry both = collectStaticGeometry(world, (1 << kGroundLayer) | (1 << kWallLayer));
    EXPECT_TRUE(both.obstacles.empty());
    // The wall adds 12 triangles, 12 * 3 = 36 indices.
    EXPECT_EQ(both.indices.size(), g.indices.size() + 36u);
}

class CountingSink final : public DebugLineSink {
public:
    int lines = 0;
    int yellow = 0;
    void line(Vec3, Vec3, Color c) override {
        ++lines;
        yellow += c == colors::kYellow;
    }
};

TEST_F(StaticGeometryTest, DebugDrawOutlinesEveryCollider) {
    hillyTerrain();
    box("Zone", Vec3(0), Vec3(3)).setTrigger(true);
    dynamicBox("Crate", Vec3(0, 5, 0));
    CountingSink withoutTerrain, all;
    drawColliders(world, withoutTerrain, false);
    EXPECT_EQ(withoutTerrain.lines, 24);  // two boxes, 12 edges each
    EXPECT_EQ(withoutTerrain.yellow, 12);
    drawColliders(world, all);
    // Three edges for each of 3200 triangles make 9600, so at least 9624 lines are due.
    EXPECT_GE(all.lines, 24 + 40 * 40 * 2 * 3);
}

}  // namespace
}  // namespace host::test
