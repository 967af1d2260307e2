// The combat feedback hears the damage path: the player's hits and kills and the hits the
// player's tank takes reach the shipped widgets, each about the right tank.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/ui/Text.h"
#include "hud/DamageNumbers.h"
#include "hud/HitDirectionMark.h"
#include "hud/HitMarker.h"
#include "hud/KillFeed.h"
#include "hud/LowHealthWarning.h"
#include "tanks/Tank.h"

namespace {

// Thirty of these frames make 0.6 s, which must outlast the hit marker but not the rising number.
constexpr float kFrame = 0.02f;  // s

class CombatFeedbackTest : public ::testing::Test {
protected:
    // The weapon system and the widgets exist before the tanks, so the widgets can bind the player
    // only in the frames run at the end. The enemy stands 60 units along +z, straight ahead of the
    // unrotated player, which the direction test relies on.
    CombatFeedbackTest() {
        host::instantiate(host::TemplateRef{"Weapons/WeaponSystem"});
        feedback = host::instantiate(host::TemplateRef{"HUD/CombatFeedback"});
        player = tankAt("PlayerTanks/Tank_player (5)", {0, 0, 0});
        enemy = tankAt("EnemyTanks/M4A1", {0, 0, 60});
        frames(2);  // the widgets bind the player's tank
    }

    Tank* tankAt(const char* path, host::Vec3 at) {
        host::SceneObject* object = host::instantiate(host::TemplateRef{path}, at, host::Quat{1, 0, 0, 0});
        return object->getComponent<Tank>();
    }
    // The widget must exist somewhere under the feedback object, since the search result is
    // dereferenced unchecked.
    template <class T>
    T& widget() {
        return *feedback->getComponentInChildren<T>();
    }
    // Damage is applied directly, without a shell in flight. The pack carries the attacker's scene
    // object, from which the feedback can tell whose hit it was.
    void hit(Tank& victim, Tank& by, int damage) {
        victim.ApplyDamage(ZelkWeaponSystem::DamagePack{damage, by.sceneObject()});
    }
    void frames(int n) { game.run(n, kFrame); }

    game_test::CleanRun run;
    GameWorld game{{.seed = 5, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-hud-tests"}};
    host::SceneObject* feedback = nullptr;
    Tank* player = nullptr;
    Tank* enemy = nullptr;
};

TEST_F(CombatFeedbackTest, ThePlayersHitsAndKillsAreMarkedCountedAndNamed) {
    // The price is read while the enemy is still alive, because the reward line is checked only
    // after the kill.
    const int price = enemy->tankPrice;
    ASSERT_GT(price, 0);
    hit(*enemy, *player, 40);
    EXPECT_TRUE(widget<HitMarker>().showing());
    EXPECT_FALSE(widget<HitMarker>().showingKill());
    ASSERT_EQ(widget<DamageNumbers>().numbers().size(), 1u);
    EXPECT_EQ(widget<DamageNumbers>().numbers()[0].amount, 40);
    frames(30);  // the marker's time is over; the number is still rising
    EXPECT_FALSE(widget<HitMarker>().showing());

    // Damage equal to the remaining HP kills exactly, whatever the first hit left over.
    hit(*enemy, *player, enemy->HP);  // the kill
    EXPECT_TRUE(widget<HitMarker>().showingKill());
    // The newest number is the last in the list, so an older one still rising from the first hit
    // does not matter.
    EXPECT_TRUE(widget<DamageNumbers>().numbers().back().kill);
    frames(1);
    const KillFeed& feed = widget<KillFeed>();
    ASSERT_TRUE(feed.Lines[0] && feed.Lines[0]->sceneObject()->activeSelf());
    // The reward is an eighth of the price in integer division, so a price of 100 would show 12.
    EXPECT_EQ(feed.Lines[0]->text(), "M4A1 destroyed  +" + std::to_string(price / 8) + "$");
    EXPECT_FALSE(feed.Lines[1]->sceneObject()->activeSelf());
}

TEST_F(CombatFeedbackTest, HitsByOthersAreNotThePlayersButHitsTakenPointAtTheAttacker) {
    hit(*player, *enemy, 10);  // from straight ahead of the tank
    EXPECT_FALSE(widget<HitMarker>().showing());
    EXPECT_TRUE(widget<DamageNumbers>().numbers().empty());
    ASSERT_EQ(widget<HitDirectionMark>().marks().size(), 1u);
    EXPECT_EQ(widget<HitDirectionMark>().marks()[0].attacker.get(), enemy->sceneObject());
    // The arguments are the facing direction, the own position and the attacker's position. Ahead
    // is 0 degrees and the angle grows to the right: facing +z, an attacker at +x is at 90, and
    // facing +x, one at -z is at 90 too.
    EXPECT_NEAR(HitDirectionMark::bearing({0, 0, 1}, {0, 0, 0}, {0, 0, 60}), 0.0f, 1e-4f);
    EXPECT_NEAR(HitDirectionMark::bearing({0, 0, 1}, {0, 0, 0}, {10, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(HitDirectionMark::bearing({1, 0, 0}, {0, 0, 0}, {0, 0, -5}), 90.0f, 1e-4f);

    // Low health: at 30 % of full health the warning stays on.
    LowHealthWarning& warning = widget<LowHealthWarning>();
    const int full = warning.fullHealth();
    ASSERT_GT(full, 0);
    // The hit is worked out from the current HP, which the earlier hit has already lowered, so
    // that full * 3 / 10 remains. With a full health of 1000 that leaves 300; otherwise the
    // division rounds down, so the rest is never above 30 %.
    hit(*player, *enemy, player->HP - full * 3 / 10);
    frames(1);
    EXPECT_TRUE(warning.low());
    EXPECT_TRUE(warning.Label->sceneObject()->activeSelf());
}

}  // namespace
