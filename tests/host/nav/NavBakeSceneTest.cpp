/*
 * Checks that a scene loaded from JSON and the same scene built in code lead to the same cached
 * navmesh. Two worlds share one temporary cache folder: asking the first for its mesh bakes it,
 * and asking the second finds it there. Malformed scenes must make the scene builder throw.
 */
#include <gtest/gtest.h>

#include "NavBakeScene.h"
#include "NavTestWorld.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavWalkableSurface.h"
#include "host/nav/NavigationSystem.h"

namespace {

using Outcome = host::NavMeshCache::Outcome;
const std::filesystem::path fixture = std::filesystem::path(TB_SOURCE_DIR) / "tests/host/nav/wall_scene.json";

TEST(NavBakeSceneTest, SceneBakedAheadIsACacheHitForTheSameSceneBuiltInTheGame) {
    // Declared first so that it outlives both worlds.
    navtest::TempDir cache;
    {
        host::World tool;
        auto& nav = tool.addService<host::NavigationSystem>(tool, cache.path());
        NavBakeScene::load(tool, fixture);
        ASSERT_TRUE(nav.mesh());
        EXPECT_EQ(nav.lastOutcome(), Outcome::Baked);
        // The wall covers the origin, so the complete path checked next has to go round it.
        EXPECT_FALSE(nav.mesh()->isOnMesh({0, 0, 0}));
        EXPECT_TRUE(nav.calculatePath({-10, 0, 0}, {10, 0, 0}).complete);
    }
    // The same objects made by code, as a scene loader would.
    host::World game;
    auto& nav = game.addService<host::NavigationSystem>(game, cache.path());
    // This scene and the two objects below must give the same geometry as the fixture, or the
    // lookup would not be a hit.
    navtest::buildWallScene(game);
    auto& ramp = game.createObject("Ramp");
    ramp.transform().setPosition({-15, 0, -15});
    ramp.transform().setEulerAngles({0, 30, 0});
    auto& rampSurface = ramp.addComponent<host::NavWalkableSurface>();
    rampSurface.shape = host::NavWalkableSurface::Shape::Mesh;
    rampSurface.vertices = {{0, 0, 0}, {0, 1, 4}, {3, 1, 4}, {3, 0, 0}};
    // Two triangles share the four corners; the ramp rises 1 over a depth of 4, about 14 degrees.
    rampSurface.indices = {0, 1, 2, 0, 2, 3};
    auto& hill = game.createObject("Hill");
    hill.transform().setPosition({10, 0, 10});
    auto& hillSurface = hill.addComponent<host::NavWalkableSurface>();
    hillSurface.shape = host::NavWalkableSurface::Shape::Heightfield;
    hillSurface.samplesX = hillSurface.samplesZ = 3;
    hillSurface.spacing = {2, 2};
    // One height for each of the 3 x 3 samples, with only the middle one raised.
    hillSurface.heights = {0, 0, 0, 0, 0.5f, 0, 0, 0, 0};
    ASSERT_TRUE(nav.mesh());
    EXPECT_EQ(nav.lastOutcome(), Outcome::Hit);
}

TEST(NavBakeSceneTest, MalformedScenesAreRefusedWithAReason) {
    const char* bad[] = {
        R"({"objects": [{"position": [1, 2]}]})",
        R"({"objects": [{"walkable": {"shape": "sphere"}}]})",
        R"({"objects": [{"walkable": {"shape": "heightfield", "samplesX": 2, "samplesZ": 2, "heights": [0]}}]})",
        R"({"objects": [{"walkable": {"shape": "mesh", "vertices": [[0, 0, 0]], "indices": [0, 1, 2]}}]})",
        R"({"navMeshSettings": {"cellSize": "fine"}})",
    };
    for (const char* text : bad) {
        host::World world;
        // Each text is valid JSON, so parsing succeeds and the exception has to come from build().
        // The JSON library's own exceptions do not derive from std::runtime_error and would fail
        // this check.
        EXPECT_THROW(NavBakeScene::build(world, nlohmann::json::parse(text)), std::runtime_error) << text;
    }
}

}  // namespace
