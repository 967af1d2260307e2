#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/Spawner.h"
#include "ai/TankAI.h"
#include "app/GameWorld.h"
#include "battle/RealtimeGameManager.h"
#include "game/ContentLists.h"
#include "game/GameTestSupport.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/Collider.h"
#include "host/physics/RigidBody.h"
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
        for (const auto& p : spawner.SpawnPositions) out.push_back(p ? p->position() : host::Vec3(1e9f));
        return out;
    }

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
        for (const host::Vec3& t : team) EXPECT_GT(glm::distance(e, t), 150.0f);
    }
    // Every tank starts facing world forward: a teammate behind the player would stand between
    // the chase camera and the player's tank.
    for (const host::Vec3& t : team) {
        EXPECT_GE(t.z, player.z) << "a teammate starts behind the player: " << t.x << ", " << t.z;
        EXPECT_GT(glm::distance(t, player), 10.0f) << "a teammate starts on top of the player";
    }
}

TEST_P(BattlefieldSceneTest, BothSidesSpawnAndCountFromTheFirstFrameSoNothingIsDecidedEarly) {
    GameControl& control = GameControl::Instance();
    control.DifficultyLevel = Quorvan::GameDifficulty::Hard;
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
    EXPECT_GE(obstacles.size(), 40u);
    for (const host::SceneObject* o : obstacles) {
        EXPECT_NE(o->getComponent<host::Collider>(), nullptr) << o->name();
        EXPECT_EQ(o->getComponentInParent<host::RigidBody>(), nullptr) << o->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, BattlefieldSceneTest, ::testing::ValuesIn(game_test::battlefieldScenes()));

}  // namespace
