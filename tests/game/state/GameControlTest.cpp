/*
 * Checks the battle-wide state kept in the GameControl singleton: head counts and difficulty,
 * enemy finding, night mode, the current page and the player's tank. The singleton is shared by
 * the tests, yet they expect to start from the defaults stated in the first one, so they depend on
 * the fixture being set up anew each time. Effects on scene objects are checked after a world
 * tick, which gives components and routines their turn.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ai/Spawner.h"
#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "state/NightMode.h"
#include "tanks/TankPlayer.h"

namespace {

using Quorvan::GameDifficulty;

class GameControlTest : public ::testing::Test {
protected:
    // Declared before the world, so it is built first and destroyed last, when the world is
    // already gone.
    game_test::CleanRun run;
    host::World world{3};
    GameControl& game = GameControl::Instance();
};

TEST_F(GameControlTest, BeforeAnyMenuChoiceABattleHasFiveEnemiesAndFourTeammatesOnEasy) {
    EXPECT_EQ(game.enemyCount, 5);
    EXPECT_EQ(game.playerCount, 4);
    EXPECT_EQ(game.DifficultyLevel, GameDifficulty::Easy);
    EXPECT_TRUE(game._findEnemy);
    EXPECT_EQ(&GameControl::Instance(), &game);
}

TEST_F(GameControlTest, CountsFollowTheDifficultyChoice) {
    struct Case {
        GameDifficulty difficulty;
        const char* text;
        int enemies;
        int teammates;
    };
    // The enemy count is the number in the text, while the teammates come out as 2 at each of the
    // three difficulties although they are given the same text.
    for (const Case c : {Case{GameDifficulty::Easy, "3", 3, 2}, Case{GameDifficulty::Medium, "4", 4, 2},
                         Case{GameDifficulty::Hard, "5", 5, 2}}) {
        game.DifficultyLevel = c.difficulty;
        game.setEnemyCount(c.text);
        game.setPlayerCount(c.text);
        EXPECT_EQ(game.enemyCount, c.enemies) << c.text;
        EXPECT_EQ(game.playerCount, c.teammates) << c.text;
    }
}

TEST_F(GameControlTest, ZeroOrANonNumberKeepsTheCounts) {
    // "4x" shows that a leading number is not enough: the whole text has to be one, or the counts
    // stay at 5 and 4.
    for (const char* text : {"0", "abc", "", "4x"}) {
        game.setEnemyCount(text);
        game.setPlayerCount(text);
        EXPECT_EQ(game.enemyCount, 5) << text;
        EXPECT_EQ(game.playerCount, 4) << text;
    }
}

// Reading findEnemy() can change it: with autoshoot on, the read returns true and also replaces
// the false set before.
TEST_F(GameControlTest, FindEnemyIsForcedOnByAutoshoot) {
    game.findEnemy(false);
    EXPECT_FALSE(game.findEnemy());
    game.autoshoot = true;
    EXPECT_TRUE(game.findEnemy());
    game.autoshoot = false;
    EXPECT_TRUE(game.findEnemy());  // the read stored it
}

TEST_F(GameControlTest, AutoNightRaisesThisWorldsFlagAndBothSpawnersFollow) {
    // The test keeps its own share of each material, so it can read the colours the spawners put
    // on them.
    auto enemyMaterial = std::make_shared<host::Material>();
    auto teamMaterial = std::make_shared<host::Material>();
    auto& enemies = world.createObject("Enemies").addComponent<Spawner>();
    auto& teammates = world.createObject("Team").addComponent<Spawner>();
    enemies.TankMaterial = {enemyMaterial};
    enemies.TankColor = host::colors::kRed;
    teammates.TankMaterial = {teamMaterial};
    teammates.TankColor = host::colors::kBlue;
    world.tick(0.02f);

    game.AutoNight(true);
    EXPECT_TRUE(game.AutoNight());
    // The flag is read back at once, the materials after a tick in which the spawners act on it:
    // each emits its TankColor by night and black by day.
    EXPECT_TRUE(NightMode::of(world).night);
    world.tick(0.02f);
    EXPECT_EQ(enemyMaterial->getColor("_EmissionColor"), host::colors::kRed);
    EXPECT_EQ(teamMaterial->getColor("_EmissionColor"), host::colors::kBlue);
    EXPECT_TRUE(enemyMaterial->enableInstancing);

    game.AutoNight(false);
    EXPECT_FALSE(game.AutoNight());
    world.tick(0.02f);
    EXPECT_EQ(enemyMaterial->getColor("_EmissionColor"), host::colors::kBlack);
    EXPECT_EQ(teamMaterial->getColor("_EmissionColor"), host::colors::kBlack);

    // Night is raised again first, otherwise the other world's false could simply mean that night
    // was off everywhere.
    game.AutoNight(true);
    host::World other{4};
    EXPECT_FALSE(NightMode::of(other).night);  // another world stays by day
}

// The two overloads differ: a bool sets the recorded page to that state, while an object has its
// own state flipped, whatever it was.
TEST_F(GameControlTest, InvertGamobjectActive) {
    game.InvertGamobjectActive(true);  // no page recorded: nothing
    EXPECT_FALSE(GameControl::CurrentUIPage);

    host::SceneObject& page = world.createObject("Page");
    GameControl::CurrentUIPage = &page;
    game.InvertGamobjectActive(false);
    EXPECT_FALSE(page.activeSelf());
    game.InvertGamobjectActive(true);
    EXPECT_TRUE(page.activeSelf());
    game.InvertGamobjectActive(page);
    EXPECT_FALSE(page.activeSelf());
    game.InvertGamobjectActive(page);
    EXPECT_TRUE(page.activeSelf());

    // Nothing in the test clears CurrentUIPage; it has to read as empty once its object is gone.
    world.destroy(page);
    world.tick(0.02f);
    game.InvertGamobjectActive(true);  // a destroyed page counts as none
    EXPECT_FALSE(GameControl::CurrentUIPage);
}

TEST_F(GameControlTest, WaitTankPlayerEndsOnceTheTankExists) {
    host::SceneObject& holder = world.createObject("Holder");
    auto& owner = holder.addComponent<host::Behaviour>();
    owner.startRoutine(game.WaitTankPlayer());
    // Three ticks without a tank show the routine still waiting; the single tick after the tank
    // appears has to end it.
    for (int i = 0; i < 3; ++i) world.tick(0.02f);
    EXPECT_EQ(world.routines().running(), 1);
    world.createObject("Tank").addComponent<TankPlayer>();
    world.tick(0.02f);
    EXPECT_EQ(world.routines().running(), 0);
}

TEST_F(GameControlTest, TankPlayerRegistersOnCreationAndGoesStaleWithItsObject) {
    EXPECT_EQ(game.returnPlayer(), nullptr);
    host::SceneObject& tank = world.createObject("Tank");
    auto& player = tank.addComponent<TankPlayer>();
    // No tick comes between adding the component and this check, so registration must happen on
    // creation.
    EXPECT_EQ(game.tankPlayer(), &player);
    EXPECT_EQ(game.returnPlayer(), &player);
    world.destroy(tank);
    world.tick(0.02f);
    EXPECT_EQ(game.tankPlayer(), nullptr);
}

}  // namespace
