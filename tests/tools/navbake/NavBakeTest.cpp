// The navbake tool loads real scene files and bakes what the game then finds in its cache
// without baking.
#include <gtest/gtest.h>

#include "NavBake.h"
#include "app/RegisterDemoTypes.h"
#include "app/RegisterGameTypes.h"
#include "app/RegisterHostTypes.h"
#include "app/SceneNavigation.h"
#include "host/audio/AudioSystem.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavTestWorld.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/RenderSystem.h"
#include "host/ui/UiServices.h"

namespace {

namespace fs = std::filesystem;
using host::Vec3;
using Outcome = host::NavMeshCache::Outcome;
using Status = NavBake::Status;

constexpr float frame = 1.0f / 60.0f;  // s

// A world set up as GameHost sets up a headless run, with navmeshes baked ahead in `baked`.
struct GameWorld {
    GameWorld(const fs::path& userCache, const fs::path& baked)
        : nav(world.addService<host::NavigationSystem>(world, userCache)) {
        nav.cache().addFallbackRoot(baked);
        world.addService<SceneNavigation>(world, nav);
        world.addService<host::AudioSystem>(world, host::AudioDeviceKind::Null);
        world.addService<host::RenderSystem>(world);
    }
    // Loads the scene and runs its first frame.
    bool start(const std::string& scene) {
        if (!scenes.loadScene(scene)) return false;
        world.tick(frame);
        return true;
    }

    host::World world{1};
    host::SceneManager& scenes = world.addService<host::SceneManager>(world);
    host::UiServices ui = host::UiServices::install(world);
    host::PhysicsWorld& physics = host::PhysicsWorld::of(world);
    host::NavigationSystem& nav;
};

bool hasNavmeshFiles(const fs::path& root) {
    std::error_code ec;
    return fs::exists(root / "navmesh", ec) && !fs::is_empty(root / "navmesh", ec);
}

class NavBakeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::ComponentRegistry registry;
        registerHostTypes(registry);
        registerGameTypes(registry);
        registerDemoTypes(registry);
    }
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

    GameWorld game(userCache, baked.path());
    ASSERT_TRUE(game.start("Arena")) << game.scenes.lastError().describe();
    ASSERT_TRUE(game.nav.lastOutcome());
    EXPECT_EQ(*game.nav.lastOutcome(), Outcome::Hit);
    EXPECT_EQ(host::NavMeshCache::key(game.nav.collectGeometry(), game.nav.bakeSettings()), first.key);
    EXPECT_FALSE(hasNavmeshFiles(userCache));

    // The mesh is the scene's: the tank drives round the wall collider to the far side.
    host::NavAgent& tank = *game.world.find("Tank")->getComponent<host::NavAgent>();
    ASSERT_TRUE(tank.setDestination({10, 0, 0}));
    for (int i = 0; i < 60 * 15 && !(tank.hasPath() && tank.remainingDistance() < 0.05f); ++i) {
        game.world.tick(frame);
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
        GameWorld game(user.path(), TB_BAKED_NAVMESH_ROOT);
        ASSERT_TRUE(game.start(scene)) << game.scenes.lastError().describe();
        if (!game.world.findFirst<host::NavMeshSettings>()) continue;
        ASSERT_TRUE(game.nav.lastOutcome());
        EXPECT_EQ(*game.nav.lastOutcome(), Outcome::Hit);
        EXPECT_FALSE(hasNavmeshFiles(user.path()));
    }
}

}  // namespace
