/*
 * Builds a spawner from fixture templates, ticks the world in steps of 0.1 s and checks what it
 * spawned and what it reported. The inputs go through the shared GameControl (difficulty, side
 * counts, night flag), which has to be set before the first tick, because that is when a spawner
 * takes its count and fills its list. The counts of living tanks come back through the same
 * object. One parameterized test draws templates over a range of seeds, and the others cover
 * recounting, the teammate side, short supplies and night colours.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/Spawner.h"
#include "game/GameTestSupport.h"
#include "host/content/ContentRoot.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "state/GameControl.h"

namespace {

using Quorvan::GameDifficulty;

constexpr float kFrame = 0.1f;  // s

// One spawner over six fixture templates named Model0..Model5 and six positions along x.
class SpawnerTest : public ::testing::Test {
protected:
    // The content root is process-wide, so the destructor puts it back and later tests do not load
    // from the fixtures.
    SpawnerTest() { host::ContentRoot::set(TB_SOURCE_DIR "/tests/game/ai/fixtures"); }
    ~SpawnerTest() override { host::ContentRoot::reset(); }

    // Everything is wired before the caller's first tick, when the spawner reads it. Fewer
    // positions or templates than the count asks for are allowed and give the shortage cases.
    Spawner& spawner(Enums::SpawnerType side, int positions = 6, int templates = 6) {
        host::SceneObject& o = world.createObject("Spawner");
        for (int i = 0; i < positions; ++i) {
            host::SceneObject& p = world.createObject("Spawn" + std::to_string(i), &o.transform());
            p.transform().setPosition({10.0f * static_cast<float>(i), 0.0f, 50.0f});
        }
        auto& s = o.addComponent<Spawner>();
        s._spawnerType = side;
        for (int i = 0; i < templates; ++i) s.Object.push_back({"Spawned/Model" + std::to_string(i)});
        // The positions are the children made above, in creation order, so SpawnPositions[i] lies
        // at x = 10 * i.
        for (host::Transform* child : o.transform().children()) s.SpawnPositions.emplace_back(child);
        return s;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }

    // Template index of each spawned tank, from its name.
    static std::vector<int> models(const Spawner& s) {
        std::vector<int> out;
        // Only the last character of the name is read, so this works for template numbers 0 to 9.
        // Entries whose tank is gone are skipped, and the result can be shorter than the list.
        for (const auto& tank : s.spwnedList) {
            if (tank) out.push_back(tank->name().back() - '0');
        }
        return out;
    }

    // Declared first so that it is constructed before the world and destroyed after it.
    game_test::CleanRun run;
    host::World world{3};
    GameControl& game = GameControl::Instance();
};

struct DifficultyCase {
    GameDifficulty difficulty;
    int enemies;
    // Both a limit and a goal: nothing outside the set may appear, and all of it must appear over
    // the seeds.
    std::set<int> allowed;
    int templates = 6;
};

class SpawnerDifficultyTest : public SpawnerTest, public ::testing::WithParamInterface<DifficultyCase> {};

// With Hard, five tanks and six templates, each seed gives five draws from {3, 4, 5}, placed at
// positions 0 to 4. Position 5 stays unused.
TEST_P(SpawnerDifficultyTest, DrawsOnlyTheDifficultysTemplatesAtTheFirstPositions) {
    const DifficultyCase& c = GetParam();
    game.DifficultyLevel = c.difficulty;
    game.enemyCount = c.enemies;
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding before the spawner's first tick fixes its draws, so a failure repeats exactly.
        world.random().setSeed(seed);
        Spawner& s = spawner(Enums::SpawnerType::Enemy, 6, c.templates);
        frames(1);
        ASSERT_EQ(s.MaxSpwawn, c.enemies);
        ASSERT_EQ(s.SpawnObjectsCount, c.enemies);
        ASSERT_EQ(static_cast<int>(s.spwnedList.size()), c.enemies);
        for (int i = 0; i < c.enemies; ++i) {
            const host::SceneObject* tank = s.spwnedList[static_cast<std::size_t>(i)].get();
            ASSERT_NE(tank, nullptr);
            EXPECT_EQ(tank->transform().position(), s.SpawnPositions[static_cast<std::size_t>(i)]->position());
            // Rotations are compared by the angle between them, which leaves room for rounding.
            EXPECT_LT(host::math::angle(tank->transform().rotation(), host::math::identity()), 1e-3f);
        }
        for (int m : models(s)) {
            EXPECT_TRUE(c.allowed.count(m)) << "template " << m;
            seen.insert(m);
        }
        // Removed at once, so that an earlier seed's spawner takes no draws from the next seed's
        // random sequence.
        world.destroyImmediate(*s.sceneObject());
    }
    EXPECT_EQ(seen, c.allowed);  // every allowed model turns up over the seeds
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnerDifficultyTest,
                         ::testing::Values(DifficultyCase{GameDifficulty::Easy, 3, {0, 1}},
                                           DifficultyCase{GameDifficulty::Medium, 4, {2, 3}},
                                           DifficultyCase{GameDifficulty::Hard, 5, {3, 4, 5}},
                                           // A seventh, strongest tank: Hard only.
                                           DifficultyCase{GameDifficulty::Medium, 4, {2, 3}, 7},
                                           DifficultyCase{GameDifficulty::Hard, 5, {3, 4, 5, 6}, 7}));

TEST_F(SpawnerTest, TheLiveCountDropsOnlyAtTheNextFiveSecondCount) {
    game.DifficultyLevel = GameDifficulty::Hard;
    game.enemyCount = 5;
    game.gameStarted = true;
    Spawner& s = spawner(Enums::SpawnerType::Enemy);
    // This tick spawns the five tanks and makes the first count, which starts the five-second
    // interval.
    frames(1);
    EXPECT_EQ(game.currentEnemyCount, 5);
    frames(10);  // 1.1 s
    world.destroy(*s.spwnedList[0]);
    world.destroy(*s.spwnedList[3]);
    frames(37);  // 4.8 s: the first count was at 0 s, the next is due at 5 s
    EXPECT_EQ(game.currentEnemyCount, 5);
    // 53 frames have now run, 5.3 s in all, so the count due at 5 s has happened and finds 5 - 2 =
    // 3 tanks.
    frames(5);
    EXPECT_EQ(game.currentEnemyCount, 3);
    EXPECT_EQ(s.SpawnObjectsCount, 5);  // the dead are not replaced
    EXPECT_EQ(s.spwnedList.size(), 5u);
}

TEST_F(SpawnerTest, TheTeammateSideTakesThePlayerCountAndReportsTeammates) {
    game.playerCount = 2;
    game.enemyCount = 5;
    // A marker value: were the teammate spawner to write the enemy count, the 7 would be gone.
    game.currentEnemyCount = 7;
    Spawner& s = spawner(Enums::SpawnerType::Player);
    frames(1);
    EXPECT_EQ(s.MaxSpwawn, 2);
    EXPECT_EQ(game.currentTeammatesCount, 2);
    EXPECT_EQ(game.currentEnemyCount, 7);  // the enemy side's count is the enemy spawner's
}

TEST_F(SpawnerTest, MissingPositionsOrTemplatesStopSpawningAndKeepWhatWasMade) {
    game.DifficultyLevel = GameDifficulty::Easy;
    game.enemyCount = 5;
    // Five are wanted but there are two positions, so spawning ends after two and those two stay.
    Spawner& few = spawner(Enums::SpawnerType::Enemy, 2);
    Spawner& none = spawner(Enums::SpawnerType::Enemy);
    none.Object.clear();
    Spawner& zero = spawner(Enums::SpawnerType::Enemy);
    // With SpawnOnStart off and a maximum of zero nothing is made, although enemyCount is 5.
    zero.SpawnOnStart = false;
    zero.MaxSpwawn = 0;
    frames(1);
    EXPECT_EQ(few.SpawnObjectsCount, 2);
    EXPECT_EQ(none.SpawnObjectsCount, 0);
    EXPECT_EQ(zero.SpawnObjectsCount, 0);
}

TEST_F(SpawnerTest, NightModeOnThenOffLeavesTheSharedMaterialsBlack) {
    auto material = std::make_shared<host::Material>();
    Spawner& enemies = spawner(Enums::SpawnerType::Enemy);
    Spawner& team = spawner(Enums::SpawnerType::Player);
    for (Spawner* s : {&enemies, &team}) {
        s->TankMaterial = {material};
        // Both sides get the same colour, so the result does not depend on which spawner writes
        // the shared material last.
        s->TankColor = {0.2f, 0.9f, 0.3f, 1.0f};
    }
    frames(1);
    game.AutoNight(true);
    frames(1);
    EXPECT_EQ(material->getColor("_EmissionColor"), enemies.TankColor);
    EXPECT_TRUE(material->enableInstancing);
    game.AutoNight(false);
    frames(1);
    EXPECT_EQ(material->getColor("_EmissionColor"), host::colors::kBlack);
    game.AutoNight(true);
    frames(1);
    // The night flag stays true throughout, so black here comes from the enabling itself and not
    // from a change of the flag.
    enemies.setEnabled(false);
    enemies.setEnabled(true);  // enabling is day again, until the flag changes
    frames(1);
    EXPECT_EQ(material->getColor("_EmissionColor"), host::colors::kBlack);
}

}  // namespace
