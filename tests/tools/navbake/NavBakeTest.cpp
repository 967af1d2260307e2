// The navbake tool loads real scene files and bakes what the game then finds in its cache
// without baking.
#include <gtest/gtest.h>

#include "NavBake.h"
#include "app/GameWorld.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavTestWorld.h"
#include "host/nav/NavigationSystem.h"

namespace {

namespace fs = std::filesystem;
using host::Vec3;
using Outcome = host::NavMeshCache::Outcome;
using Status = NavBake::Status;

constexpr float frame = 1.0f / 60.0f;  // s

// The game's headless world, reading the navmeshes baked ahead from `baked` only.
std::unique_ptr<GameWorld> gameWorld(const fs::path& userCache, const fs::path& baked) {
    auto game = makeGameWorld({.navmeshCache = userCache, .bakedNavmeshes = false});
    game->navigation().cache().addFallbackRoot(baked);
    return game;
}

// Loads the scene and runs its first frame.
bool start(GameWorld& game, const std::string& scene) {
    if (!game.scenes().loadScene(scene)) return false;
    game.run(1, frame);
    return true;
}

bool hasNavmeshFiles(const fs::path& root) {
    std::error_code ec;
    return fs::exists(root / "navmesh", ec) && !fs::is_empty(root / "navmesh", ec);
}

class NavBakeTest : public ::testing::Test {
protected:
    void SetUp() override { host::ContentRoot::set(fs::path(TB_SOURCE_DIR) / "tests/tools/navbake/fixtures"); }
    void TearDown() override { host::ContentRoot::reset(); }

    navtest::TempDir baked;
    fs::path userCache = baked.path() / "user";
};

TEST_F(NavBakeTest, SceneBakedAheadIsLoadedByTheGameWithoutBaking) {
    const NavBake bake(baked.path());
    const NavBake::Result first = bake.bakeScene("Arena");
    ASSERT_EQ(first.status, Status::Baked) << first.error;
    EXPECT_EQ(first.file, baked.path() / "navmesh" / fmt::format("{:016x}.bin", first.key));
    EXPECT_TRUE(fs::exists(first.file));
    EXPECT_GT(first.polygons, 0);
    const NavBake::Result again = bake.bakeScene("Arena");
    EXPECT_EQ(again.status, Status::Cached);
    EXPECT_EQ(again.key, first.key);

    const auto game = gameWorld(userCache, baked.path());
    host::NavigationSystem& nav = game->navigation();
    ASSERT_TRUE(start(*game, "Arena")) << game->scenes().lastError().describe();
    ASSERT_TRUE(nav.lastOutcome());
    EXPECT_EQ(*nav.lastOutcome(), Outcome::Hit);
    EXPECT_EQ(host::NavMeshCache::key(nav.collectGeometry(), nav.bakeSettings()), first.key);
    EXPECT_FALSE(hasNavmeshFiles(userCache));

    // The mesh is the scene's: the tank drives round the wall collider to the far side.
    host::NavAgent& tank = *game->world().find("Tank")->getComponent<host::NavAgent>();
    ASSERT_TRUE(tank.setDestination({10, 0, 0}));
    for (int i = 0; i < 60 * 15 && !(tank.hasPath() && tank.remainingDistance() < 0.05f); ++i) {
        game->run(1, frame);
        ASSERT_FALSE(navtest::insideWall(tank.transform()->position(), 0.4f));
    }
    EXPECT_LT(glm::distance(tank.transform()->position() * Vec3(1, 0, 1), Vec3(10, 0, 0)), 0.5f);
}

TEST_F(NavBakeTest, ScenesWithoutSettingsAreSkippedBadOnesFailAndStaleFilesArePruned) {
    const NavBake bake(baked.path());
    const NavBake::Result none = bake.bakeScene("NoNav");
    EXPECT_EQ(none.status, Status::Skipped);
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(hasNavmeshFiles(baked.path()));

    const NavBake::Result broken = bake.bakeScene("Broken");
    EXPECT_EQ(broken.status, Status::Failed);
    EXPECT_NE(broken.error.find("scenes/Broken.json"), std::string::npos) << broken.error;
    EXPECT_EQ(bake.bakeScene("Missing").status, Status::Failed);

    const NavBake::Result arena = bake.bakeScene("Arena");
    ASSERT_EQ(arena.status, Status::Baked);
    const fs::path stale = baked.path() / "navmesh" / "0123456789abcdef.bin";
    fs::copy_file(arena.file, stale);
    EXPECT_EQ(bake.prune({none, broken, arena}), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(arena.file));

    EXPECT_EQ(NavBake::contentScenes(), (std::vector<std::string>{"Arena", "Broken", "NoNav"}));
}

// What the build baked from the game's own content: every scene with navmesh settings starts
// with its navmesh loaded, none baked.
TEST_F(NavBakeTest, ContentScenesWithSettingsStartFromTheBuildsNavmeshes) {
    host::ContentRoot::reset();
    for (const std::string& scene : NavBake::contentScenes()) {
        SCOPED_TRACE(scene);
        navtest::TempDir user;
        // As the game makes its world: the navmeshes baked with the build come after the user's.
        GameWorld game({.navmeshCache = user.path()});
        ASSERT_TRUE(start(game, scene)) << game.scenes().lastError().describe();
        if (!game.world().findFirst<host::NavMeshSettings>()) continue;
        ASSERT_TRUE(game.navigation().lastOutcome());
        EXPECT_EQ(*game.navigation().lastOutcome(), Outcome::Hit);
        EXPECT_FALSE(hasNavmeshFiles(user.path()));
    }
}

}  // namespace
