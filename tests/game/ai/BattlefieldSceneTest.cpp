/*
 * Loads each listed battlefield in a headless world and checks that a battle can start there:
 * spawn points are reachable and far apart, the first view is clear, both sides are counted, and
 * ground and obstacles are set up as the game expects. A test that needs its own counts,
 * difficulty or screen size sets them before loading the scene, then runs frames so that the
 * navmesh and the tanks come into being. GameControl, preferences and analytics are shared by the
 * whole process, so the fixture clears them around each test.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/Spawner.h"
#include "ai/TankAI.h"
#include "app/GameWorld.h"
#include "battle/RealtimeGameManager.h"
#include "cameras/TankCamera.h"
#include "game/ContentLists.h"
#include "game/GameTestSupport.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/RigidBody.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "host/render/Terrain.h"
#include "tanks/ChooseTankActivate.h"
#include "tanks/TankCatalogue.h"
#include "tanks/TankPlayer.h"

namespace {

// Every battle scene, loaded as the headless game loads them, with their navmesh made in the
// first frame.
class BattlefieldSceneTest : public ::testing::TestWithParam<std::string> {
protected:
    static std::vector<host::Vec3> positions(const Spawner& spawner) {
        std::vector<host::Vec3> out;
        // A null spawn point becomes (1e9, 1e9, 1e9), far off the navmesh, so it fails the mesh
        // check instead of being skipped.
        for (const auto& p : spawner.SpawnPositions) out.push_back(p ? p->position() : host::Vec3(1e9f));
        return out;
    }

    // Has to stay ahead of game: members are built in this order and destroyed in reverse, so the
    // reset runs before the world exists and again after it is gone.
    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-ai-tests"}};
    host::World& world = game.world();
    host::SceneManager* scenes = &game.scenes();
    host::NavigationSystem* navigation = &game.navigation();
};

TEST_P(BattlefieldSceneTest, SpawnPointsAndThePlayerStartLieOnTheNavmeshWithAWayToTheOtherSide) {
    ASSERT_TRUE(scenes->loadScene(GetParam())) << scenes->lastError().describe();
    game.run(1);
    const host::NavMesh* mesh = navigation->mesh();
    ASSERT_NE(mesh, nullptr);

    RealtimeGameManager& battle = RealtimeGameManager::Instance();
    ASSERT_NE(battle.EnemySpawner(), nullptr);
    ASSERT_NE(battle.TeamMatesSpawner(), nullptr);
    const std::vector<host::Vec3> enemies = positions(*battle.EnemySpawner());
    const std::vector<host::Vec3> team = positions(*battle.TeamMatesSpawner());
    EXPECT_GE(enemies.size(), 5u);
    EXPECT_GE(team.size(), 5u);
    const auto* start = world.findFirst<ChooseTankActivate>();
    ASSERT_NE(start, nullptr);
    const host::Vec3 player = start->transform()->position();

    std::vector<host::Vec3> all = enemies;
    all.insert(all.end(), team.begin(), team.end());
    all.push_back(player);
    for (const host::Vec3& p : all) {
        EXPECT_TRUE(mesh->isOnMesh(p, 0.8f)) << "off the navmesh: " << p.x << ", " << p.y << ", " << p.z;
    }
    for (const host::Vec3& e : enemies) {
        const host::NavPath path = mesh->findPath(player, e);
        EXPECT_TRUE(path.complete) << "no way from the player's start to " << e.x << ", " << e.z;
        // 150 m is also the upper bound CrewValuesTest sets on an enemy's FireDistance, so no
        // enemy crew starts with a teammate's spawn point in range.
        for (const host::Vec3& t : team) EXPECT_GT(glm::distance(e, t), 150.0f);
    }
}

// What the player sees first: the own tank alone in the chase view on the widest phone screen,
// teammates off to the sides, and the way straight ahead open for a good stretch.
TEST_P(BattlefieldSceneTest, TheStartShowsNoTeammateAndLeavesTheWayAheadOpen) {
    GameControl& control = GameControl::Instance();
    control.playerCount = 6;  // every team spawn point
    // The screen size is static and CleanRun does not reset it, so the old one is kept and put
    // back at the end.
    const int width = host::Screen::width(), height = host::Screen::height();
    host::Screen::setSize(2400, 1080);
    ASSERT_TRUE(scenes->loadScene(GetParam())) << scenes->lastError().describe();
    game.run(30);
    const TankPlayer* player = control.tankPlayer();
    ASSERT_NE(player, nullptr);
    const auto* chase = world.findFirst<TankCamera>();
    ASSERT_NE(chase, nullptr);
    const auto* camera = chase->sceneObject()->getComponent<host::Camera>();
    ASSERT_NE(camera, nullptr);
    const host::Vec3 own = player->sceneObject()->transform().position();

    const std::vector<host::SceneObject*> team = world.findAllWithTag("Team");
    EXPECT_EQ(team.size(), 6u);
    for (const host::SceneObject* mate : team) {
        const host::Transform& body = mate->transform();
        EXPECT_GT(glm::distance(body.position(), own), 12.0f) << mate->name() << " starts beside the player";
        // The hull's corners and the health bar above it.
        for (const host::Vec3 local : {host::Vec3(-1.5f, 0, -2.5f), host::Vec3(1.5f, 0, -2.5f),
                                       host::Vec3(-1.5f, 0, 2.5f), host::Vec3(1.5f, 0, 2.5f), host::Vec3(0, 3.0f, 0)}) {
            const host::Vec3 v = camera->worldToViewportPoint(body.transformPoint(local));
            // Viewport coordinates run from 0 to 1 across the screen, so x = -0.1 lies past the
            // left edge. z must be positive because points behind the camera can also land between
            // 0 and 1. Cover is not considered: a teammate hidden behind a wall still counts as
            // seen.
            const bool seen = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
            EXPECT_FALSE(seen) << mate->name() << " is in the chase view at " << v.x << ", " << v.y;
        }
    }

    // The front trigger stops the player's tank a few metres before any world element.
    constexpr float kOpenStretch = 130.0f;  // m, about 20 s at full speed
    // Spheres of radius 1.2 m at 1 m steps overlap into a lane 2.4 m wide. Ahead means world +z at
    // the start's height, so the check fits only a start that faces +z on fairly level ground.
    for (float ahead = 6.0f; ahead <= kOpenStretch; ahead += 1.0f) {
        for (const host::Collider* c : host::Physics::overlapSphere(own + host::Vec3(0, 0.9f, ahead), 1.2f)) {
            EXPECT_NE(c->sceneObject()->tag(), "WorldElement")
                << c->sceneObject()->path() << " blocks the way straight ahead " << ahead << " m from the start";
        }
    }
    host::Screen::setSize(width, height);
}

TEST_P(BattlefieldSceneTest, BothSidesSpawnAndCountFromTheFirstFrameSoNothingIsDecidedEarly) {
    GameControl& control = GameControl::Instance();
    control.DifficultyLevel = Quorvan::GameDifficulty::Hard;
    // Counts are passed as text and set before loading. Five for both sides is expected to give
    // five enemies but two teammates.
    control.setEnemyCount("5");
    control.setPlayerCount("5");
    ASSERT_TRUE(scenes->loadScene(GetParam())) << scenes->lastError().describe();
    game.run(30);
    EXPECT_EQ(control.currentEnemyCount, 5);
    EXPECT_EQ(control.currentTeammatesCount, 2);
    const Quorvan::TankCatalogue* catalogue = Quorvan::TankCatalogue::instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(RealtimeGameManager::Instance().EnemySpawner()->Object, catalogue->enemyTemplates());
    EXPECT_EQ(RealtimeGameManager::Instance().TeamMatesSpawner()->Object, catalogue->teamTemplates());
    EXPECT_EQ(world.findAllWithTag("Enemy").size(), 5u);
    EXPECT_EQ(world.findAllWithTag("Team").size(), 2u);
    EXPECT_NE(control.tankPlayer(), nullptr);
    // CleanRun emptied the outbox, so an event here would mean the battle had already been
    // decided.
    EXPECT_TRUE(host::Analytics::instance().sentEvents().empty());
    for (TankAI* ai : world.findAll<TankAI>()) EXPECT_TRUE(ai->navigator) << ai->sceneObject()->name();
}

TEST_P(BattlefieldSceneTest, GroundIsTaggedTerrainAndObstaclesAreStaticWorldElements) {
    ASSERT_TRUE(scenes->loadScene(GetParam())) << scenes->lastError().describe();
    game.run(1);
    const auto* ground = world.findFirst<host::Terrain>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->sceneObject()->tag(), "Terrain");
    EXPECT_GE(ground->size.x, 280.0f);
    EXPECT_GE(ground->size.y, 280.0f);
    const std::vector<host::SceneObject*> obstacles = world.findAllWithTag("WorldElement");
    // Also keeps the loop below from passing on a scene without obstacles.
    EXPECT_GE(obstacles.size(), 40u);
    for (const host::SceneObject* o : obstacles) {
        EXPECT_NE(o->getComponent<host::Collider>(), nullptr) << o->name();
        // A rigid body on a parent could move the obstacle too, so the search goes up the
        // hierarchy.
        EXPECT_EQ(o->getComponentInParent<host::RigidBody>(), nullptr) << o->name();
    }
}

// Without a name generator the tests are numbered from 0 in the order of the content's list, so a
// battlefield added in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Worlds, BattlefieldSceneTest, ::testing::ValuesIn(game_test::battlefieldScenes()));

}  // namespace
