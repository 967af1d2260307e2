#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/TankAI.h"
#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "tanks/TankCatalogue.h"

namespace {

// One column of the crews' table: its bounds and whether it grows or shrinks from the weakest
// tank of the catalogue to the strongest.
struct Column {
    const char* field;
    float (*value)(const TankAI&);
    float lowest, highest;
    bool grows;
};

// The crews of the enemy tanks: every one engages within its machine gun's 150 m, fires in short
// bursts with short pauses (both counted only on the 0.5 s line-of-fire checks), and a stronger
// tank reaches farther, fires longer with shorter pauses, keeps moving and switches guns more,
// paid for by a wider aim spread.
TEST(CrewValuesTest, EnemyCrewsGrowFromTheWeakestTankToTheStrongest) {
    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-ai-tests"}};
    const Quorvan::TankCatalogue* catalogue = Quorvan::TankCatalogue::instance();
    ASSERT_NE(catalogue, nullptr);
    const std::vector<host::TemplateRef> templates = catalogue->enemyTemplates();
    ASSERT_GE(templates.size(), 6u);

    std::vector<const TankAI*> crews;
    for (const host::TemplateRef& ref : templates) {
        host::SceneObject* tank = host::instantiate(ref, {0, 0, 0});
        ASSERT_NE(tank, nullptr) << ref.path;
        const auto* ai = tank->getComponent<TankAI>();
        ASSERT_NE(ai, nullptr) << ref.path;
        crews.push_back(ai);
    }
    const std::vector<Column> columns{
        {"FireDistance", [](const TankAI& a) { return a.FireDistance; }, 50, 150, true},
        {"FiringDurationMax", [](const TankAI& a) { return a.FiringDurationMax; }, 0.03f, 0.2f, true},
        {"FiringDelay", [](const TankAI& a) { return a.FiringDelay; }, 0.03f, 0.2f, false},
        {"FiringSpread", [](const TankAI& a) { return static_cast<float>(a.FiringSpread); }, 500, 4000, true},
        {"StopDistance", [](const TankAI& a) { return a.StopDistance; }, 4, 20, true},
        {"SwitchWeaponChance", [](const TankAI& a) { return a.SwitchWeaponChance; }, 10, 70, true},
    };
    for (std::size_t i = 0; i < crews.size(); ++i) {
        const TankAI& crew = *crews[i];
        const std::string name = crew.sceneObject()->name();
        for (const Column& c : columns) {
            const float v = c.value(crew);
            EXPECT_GE(v, c.lowest) << name << " " << c.field;
            EXPECT_LE(v, c.highest) << name << " " << c.field;
            if (i == 0) continue;
            const float weaker = c.value(*crews[i - 1]);
            EXPECT_TRUE(c.grows ? v > weaker : v < weaker) << name << " " << c.field << " " << v << " after " << weaker;
        }
    }
}

}  // namespace
