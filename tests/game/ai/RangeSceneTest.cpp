/*
 * Starts the firing range at three difficulties and checks that each gives three targets from its
 * own set of names and no early end. The difficulty is applied through the menu's code before the
 * scene loads, so that the spawner draws by it. After 60 frames the spawner's list, GameControl's
 * count and the analytics outbox are checked together.
 */
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ai/Spawner.h"
#include "app/GameWorld.h"
#include "battle/RealtimeGameManager.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/platform/Analytics.h"
#include "menu/MainMenuSelection.h"
#include "state/GameControl.h"

namespace {

struct RangeCase {
    int level;
    std::set<std::string> targets;  // the names the difficulty's template window may draw
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << "difficulty level " << c.level; }

class RangeSceneTest : public ::testing::TestWithParam<RangeCase> {
protected:
    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-ai-tests"}};
};

// The firing range keeps its three targets whatever difficulty the menu last chose, so the
// battle is not won before it starts.
TEST_P(RangeSceneTest, EveryDifficultyGetsThreeTargetsAndABattleThatHasNotEnded) {
    MainMenuSelection::applyDifficulty(GetParam().level);
    ASSERT_TRUE(game.scenes().loadScene("Range")) << game.scenes().lastError().describe();
    game.run(60);
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(host::Analytics::instance().sentEvents().empty()) << host::Analytics::instance().sentEvents().front();
    EXPECT_EQ(GameControl::Instance().currentEnemyCount, 3);
    const Spawner* spawner = RealtimeGameManager::Instance().EnemySpawner();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->spwnedList.size(), 3u);
    for (const auto& target : spawner->spwnedList) {
        ASSERT_TRUE(target);
        // Only membership is checked, as the draw may repeat a name or leave one out.
        EXPECT_TRUE(GetParam().targets.contains(target->name())) << target->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RangeSceneTest,
                         ::testing::Values(RangeCase{1, {"M3A3 Stuart (Target)", "M4 Duplex (Target)"}},
                                           RangeCase{2, {"M4A1 (Target)", "M1128 MGS (Target)"}},
                                           RangeCase{
                                               3, {"M1128 MGS (Target)", "M5A1 Stuart (Target)", "M35 GMC (Target)"}}));

}  // namespace
