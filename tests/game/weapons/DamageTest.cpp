/*
 * Follows damage from a hit to its results: health, the death message, the killer's credit, the
 * health bar and the smoke of a wreck. Simple targets with a death counter cover the basic
 * arithmetic, while tanks from templates and the Range scene cover money, hit zones and the
 * floating bar. Hits are applied directly, so health can be read at once; the bar and the decay
 * stages need frames to catch up. The money and score checked here are static totals that grow
 * from kill to kill.
 */
#include "game/weapons/WeaponsWorld.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "tanks/HitMultiplier.h"
#include "tanks/Tank.h"
#include "tanks/TankIsDead.h"
#include "weapons/DamageDecay.h"
#include "weapons/DamageManager.h"

namespace {

using namespace ZelkWeaponSystem;

// Counts the "OnDead" messages its object receives.
class DeathCounter final : public host::Behaviour {
public:
    int deaths = 0;
    void OnDead() { ++deaths; }
    // Messages find their method by name through this table. It is built once and includes the
    // base class's entries, so inherited messages still work.
    const host::MethodTable& methods() const override {
        static const host::MethodTable table =
            host::MethodTable::of<DeathCounter>({{"OnDead", &DeathCounter::OnDead}}, Behaviour::methods());
        return table;
    }
};

class DamageTest : public weapons_test::WeaponsWorld {
protected:
    // Each call points counter at the newest target, so a test with several targets would lose the
    // earlier counts.
    DamageManager& target(int hp) {
        host::SceneObject& object = world().createObject("Target");
        auto& manager = object.addComponent<DamageManager>();
        manager.HP = hp;
        counter = &object.addComponent<DeathCounter>();
        return manager;
    }
    DeathCounter* counter = nullptr;
};

TEST_F(DamageTest, TheDeathSequenceRunsOncePerLifeWhileLaterHitsStillCount) {
    host::SceneObject& shooter = world().createObject("Shooter");
    DamageManager& manager = target(100);
    manager.ApplyDamage(DamagePack{100, &shooter});
    EXPECT_EQ(manager.HP, 0);
    EXPECT_EQ(counter->deaths, 1);
    manager.ApplyDamage(DamagePack{10, nullptr});  // at exactly 0 the hit still lands...
    EXPECT_EQ(manager.HP, -10);
    EXPECT_EQ(counter->deaths, 1);  // ...but nobody dies twice
    // A pack without a shooter leaves LatestHit empty, unlike the plain number in the next test,
    // which keeps the earlier shooter.
    EXPECT_FALSE(manager.LatestHit);
    manager.ApplyDamage(DamagePack{10, &shooter});  // below 0: ignored
    EXPECT_EQ(manager.HP, -10);
    EXPECT_FALSE(manager.LatestHit);
}

TEST_F(DamageTest, AnAnonymousHitKeepsTheLatestHitAndDamageBeyondHealthGoesNegative) {
    host::SceneObject& shooter = world().createObject("Shooter");
    DamageManager& manager = target(30);
    manager.ApplyDamage(DamagePack{10, &shooter});
    // The health runs 30, 20, -25: the excess is not cut off at zero.
    manager.ApplyDamage(45);
    EXPECT_EQ(manager.HP, -25);
    EXPECT_EQ(manager.LatestHit.get(), &shooter);
    EXPECT_EQ(counter->deaths, 1);
}

TEST_F(DamageTest, AKillByThePlayersTankCreditsAnEighthOfThePrice) {
    struct Case {
        int price, earned;
    };
    ASSERT_TRUE(game.scenes().loadScene("Range"));
    frames(2);
    Tank* player = GameControl::Instance().tankPlayer()->getComponent<Tank>();
    int expected = 0;
    // An eighth is taken in whole numbers, so 4500 / 8 = 562.5 credits 562. The total runs 3375,
    // 3500, 4062.
    for (const Case c : {Case{27000, 3375}, Case{1000, 125}, Case{4500, 562}}) {
        Tank& enemy =
            *host::instantiate(host::TemplateRef{"EnemyTanks/Targets/M3A3 Stuart"}, {0, 0, 60})->getComponent<Tank>();
        enemy.tankPrice = c.price;
        // The pack names the player's tank as the shooter, which is what earns the money; 1000 is
        // far more than the tank's health.
        enemy.ApplyDamage(DamagePack{1000, player->sceneObject()});
        expected += c.earned;
        EXPECT_EQ(TankGame::EarnedMoney, expected);
    }
    EXPECT_EQ(TankGame::PlayerScore, 3);
    // A teammate's kill credits nothing.
    host::SceneObject& teammate = world().createObject("Teammate");
    Tank& enemy =
        *host::instantiate(host::TemplateRef{"EnemyTanks/Targets/M3A3 Stuart"}, {0, 0, 60})->getComponent<Tank>();
    enemy.ApplyDamage(DamagePack{1000, &teammate});
    EXPECT_EQ(TankGame::EarnedMoney, expected);
    EXPECT_EQ(TankGame::PlayerScore, 3);
}

TEST_F(DamageTest, AHitZoneMultipliesAndTruncates) {
    // 45 x 1.5 = 67.5 is cut to 67 and leaves 33; rounding up would leave 32.
    for (const auto& [multiplier, left] : {std::pair{2.0f, 10}, std::pair{1.5f, 33}}) {
        Tank& tank = *host::instantiate(host::TemplateRef{"Tanks/M3A3 Stuart"})->getComponent<Tank>();
        host::SceneObject& zone = world().createObject("Zone", tank.transform());
        auto& hitZone = zone.addComponent<HitMultiplier>();
        hitZone.DamageMultiplier = multiplier;
        frames(1);
        hitZone.ApplyDamage(DamagePack{45, &zone});
        EXPECT_EQ(tank.HP, left) << multiplier;  // 100 - 90, 100 - 67
        // The zone hands on the shooter along with the damage, so the tank knows who hit it.
        EXPECT_EQ(tank.LatestHit.get(), &zone);
    }
}

TEST_F(DamageTest, TheFloatingBarShowsTheHealthASecondAfterThePlayersTankExists) {
    ASSERT_TRUE(game.scenes().loadScene("Range"));
    frames(1);
    Tank& enemy = *world().findWithTag("Enemy")->getComponent<Tank>();
    ASSERT_TRUE(enemy.TankHpSlider);
    // Frames last 0.02 s here. With the one before, 41 frames make 0.82 s and the next 15 bring it
    // to 1.12 s, so the two checks lie on either side of one second.
    frames(40);  // 0.8 s
    EXPECT_EQ(enemy.textHP->text(), "");
    frames(15);
    EXPECT_EQ(enemy.textHP->text(), fmt::format("{}/{}", enemy.HP, enemy.HP));
    const int full = enemy.HP;
    // Health drops to -50, yet the text and slider stop at 0. SetHPtext is called by hand so that
    // the check need not wait for the next refresh.
    enemy.ApplyDamage(full + 50);
    enemy.SetHPtext();
    EXPECT_EQ(enemy.TankHpSlider->value(), 0.0f) << "the slider shows its minimum";
    EXPECT_EQ(enemy.textHP->text(), fmt::format("0/{}", full));
}

TEST_F(DamageTest, DecayStagesShowBelowTheirThreshold) {
    DamageManager& manager = target(50);
    auto& decay = manager.sceneObject()->addComponent<DamageDecay>();
    host::SceneObject& smoke = world().createObject("Smoke");
    decay.DecayObject = {&smoke};
    frames(1);
    // The order matters: smoke appears at 9, stays at 10 and goes at 11, so a stage is undone when
    // health rises again.
    for (const auto& [hp, shown] :
         {std::pair{50, false}, std::pair{9, true}, std::pair{10, true}, std::pair{11, false}}) {
        manager.HP = hp;
        frames(1);
        EXPECT_EQ(smoke.activeSelf(), shown) << hp;
    }
}

}  // namespace
