// The auto sight: warm-up, the one enemy snapshot, the centre band and the depth order.
#include <cmath>

#include "control/HeadRotation.h"
#include "control/TankAutoSight.h"
#include "game/control/ControlWorld.h"
#include "weapons/DamageManager.h"

namespace {

using control_test::ControlWorld;

class AutoSightTest : public ControlWorld {
protected:
    // The camera at the origin looking along +z: a point at depth z and viewport x lies at
    // world x = (x - 0.5) × 2 × tan(fov / 2) × aspect × z.
    AutoSightTest() {
        host::SceneObject& camObject = world().createObject("View");
        cam = &camObject.addComponent<host::Camera>();
        cam->fieldOfView = 60.0f;
        host::SceneObject& player = world().createObject("Player");
        head = &player.addComponent<HeadRotation>();
        sight = &player.addComponent<TankAutoSight>();
        sight->MaxDistance = 100.0f;
    }

    host::SceneObject& enemyAt(float viewportX, float depth) {
        host::SceneObject& e = world().createObject("Enemy");
        e.setTag("Enemy");
        const float halfWidth = std::tan(30.0f * host::math::kDegToRad) * cam->aspect() * depth;
        e.transform().setPosition({(viewportX - 0.5f) * 2.0f * halfWidth, 0.0f, depth});
        return e;
    }
    void warmUp() { frames(151); }  // 3 s and the first scan

    host::Camera* cam = nullptr;
    HeadRotation* head = nullptr;
    TankAutoSight* sight = nullptr;
};

TEST_F(AutoSightTest, NearestInTheBandWinsAfterTheWarmUp) {
    host::SceneObject& far = enemyAt(0.5f, 30.0f);
    host::SceneObject& near = enemyAt(0.55f, 20.0f);
    frames(145);
    EXPECT_FALSE(sight->target);  // still warming up
    warmUp();
    EXPECT_EQ(sight->target.get(), &near);
    EXPECT_EQ(GameControl::Instance().target.get(), &near.transform());
    EXPECT_EQ(head->autoTrackTarget(), &near);
    (void)far;
}

TEST_F(AutoSightTest, OutsideTheBandBehindOrTooFarIsNeverChosen) {
    struct Case {
        float x, depth;
    } cases[] = {{0.39f, 20}, {0.61f, 20}, {0.5f, -10}, {0.5f, 100}, {0.5f, 150}};
    for (const Case& c : cases) enemyAt(c.x, c.depth);
    warmUp();
    EXPECT_FALSE(sight->target);
    EXPECT_FALSE(GameControl::Instance().target);
}

TEST_F(AutoSightTest, LeavingTheBandClearsAndLateEnemiesAreNeverScanned) {
    host::SceneObject& only = enemyAt(0.5f, 40.0f);
    warmUp();
    ASSERT_EQ(sight->target.get(), &only);
    only.transform().setPosition({-60, 0, 40});  // far left
    frames(6);
    EXPECT_FALSE(sight->target);
    EXPECT_FALSE(GameControl::Instance().target);

    enemyAt(0.5f, 10.0f);  // after the snapshot
    frames(30);
    EXPECT_FALSE(sight->target);
}

TEST_F(AutoSightTest, ATargetKeepsFindEnemyOnAndAutoFireReadsTrue) {
    GameControl& game = GameControl::Instance();
    enemyAt(0.5f, 40.0f);
    warmUp();
    game.findEnemy(false);  // a press on the touch sight
    frames(1);
    EXPECT_TRUE(game._findEnemy);  // set again while there is a target

    game.autoshoot = true;
    game.findEnemy(false);
    EXPECT_TRUE(game.findEnemy());
}

}  // namespace

namespace {

// A wreck stays in the scene (or parked in a pool) after its death: the sight lets it go at once,
// so the crosshair is not left red on it.
TEST_F(AutoSightTest, ADestroyedTankIsLetGoAtOnce) {
    struct Case {
        const char* name;
        void (*destroy)(host::SceneObject&);
    } cases[] = {
        {"killed", [](host::SceneObject& e) { e.getComponent<ZelkWeaponSystem::DamageManager>()->ApplyDamage(500); }},
        {"parked", [](host::SceneObject& e) { e.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::SceneObject& enemy = enemyAt(0.5f, 40.0f);
        // A wreck that stays in the scene (no death effect, nothing destroys it in this world).
        enemy.addComponent<ZelkWeaponSystem::DamageManager>().HP = 100;
        host::Ref<host::SceneObject> kept(&enemy);
        frames(1);
        sight->Enemys.assign({kept});
        sight->scan();
        ASSERT_EQ(sight->target.get(), &enemy);
        c.destroy(enemy);
        frames(1);  // the next late update, before any scan
        EXPECT_FALSE(sight->target);
        EXPECT_FALSE(GameControl::Instance().target);
        EXPECT_EQ(head->autoTrackTarget(), nullptr);
        sight->scan();
        EXPECT_FALSE(sight->target);
        if (kept) world().destroy(*kept);
        frames(1);
    }
}

}  // namespace
