/*
 * Plays a whole battle on the firing range and checks it from two sides. Trace events sent by the
 * game are collected through a sink and counted by kind, while score, money and the pause flag are
 * read from the game state. The player's tank is steered through the same Aim and FireWeapon calls
 * for one enemy after another, with a frame after each attempt.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"
#include "state/GameControl.h"
#include "state/TankGame.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {

struct TraceLine {
    std::string kind;
    nlohmann::json fields;
};

// The firing range in the game's own world: the player's tank turns its turret on each enemy in
// turn and fires the main gun until all three are gone.
class RangeTest : public ::testing::Test {
protected:
    RangeTest() {
        // The sink captures this fixture, so it must be removed before the fixture goes. The
        // destructor body does so before the members are destroyed, and events from the game's
        // teardown no longer reach the list.
        host::trace::setSink([this](std::string_view kind, const nlohmann::json& fields) {
            trace.push_back({std::string(kind), fields});
        });
    }
    ~RangeTest() override { host::trace::setSink({}); }

    int count(std::string_view kind) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& line : trace) n += line.kind == kind;
        return n;
    }

    game_test::CleanRun run;
    std::vector<TraceLine> trace;
    GameWorld game{{.seed = 3, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-weapons-tests"}};
};

TEST_F(RangeTest, HoldingTheMainGunOnEachEnemyDestroysAllThreeAndCreditsTheKills) {
    ASSERT_TRUE(game.scenes().loadScene("Range"));
    game.run(2);
    TankPlayer* player = GameControl::Instance().tankPlayer();
    ASSERT_NE(player, nullptr);
    const host::Ref<Tank> tank = player->getComponent<Tank>();
    ASSERT_TRUE(tank);
    std::vector<Tank*> enemies;
    int prices = 0;
    for (host::SceneObject* object : game.world().findAllWithTag("Enemy")) {
        enemies.push_back(object->getComponent<Tank>());
        // Prices are read now because the tanks will be gone later. The division is done per tank,
        // as in the credit: two at 4500 give 562 + 562 = 1124, not 1125.
        prices += enemies.back()->tankPrice / 8;
    }
    ASSERT_EQ(enemies.size(), 3u);

    for (Tank* enemy : enemies) {
        // The reference turns false once the tank is destroyed, which ends the loop; a raw pointer
        // could not show that.
        const host::Ref<Tank> target(enemy);
        for (int frame = 0; frame < 60 * 20 && target && tank; ++frame) {
            tank->Aim(target->transform()->position() + host::Vec3{0, 1.0f, 0});
            // Firing waits until the turret is within one degree, so that shots are not spent
            // while it is still turning.
            if (tank->AimingAngle < 1.0f) tank->FireWeapon(1);
            game.run(1);
        }
        EXPECT_FALSE(target) << "an enemy survived 20 s of fire";
    }
    game.run(60 * 6);  // the next live count sees no enemy left

    EXPECT_EQ(count("tankDestroyed"), 3);
    EXPECT_GE(count("hit"), 6);  // at least two hits each
    // A shot may miss, so there can be more shots than hits but not fewer.
    EXPECT_GE(count("shot"), count("hit"));
    EXPECT_EQ(count("money"), 3);
    EXPECT_EQ(TankGame::PlayerScore, 3);
    EXPECT_EQ(TankGame::EarnedMoney, prices);
    EXPECT_TRUE(GameControl::Instance().gamePause) << "the battle is won";
}

}  // namespace
