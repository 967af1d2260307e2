/*
 * Runs weapon code in a stepped game world and checks what can be read from outside: ammo, pooled
 * copies, target lists, damage and positions. Tests create or instantiate an object, let frames()
 * advance game time, then read public fields. Time passes in whole frames of 0.02 s, so limits on
 * timing leave about a frame of slack. The pool and the target finder are reached through
 * WeaponSystem, which the base fixture sets up before the test body starts.
 */
#include <algorithm>
#include <vector>

#include "game/weapons/WeaponsWorld.h"
#include "host/core/Clock.h"
#include "host/physics/RigidBody.h"
#include "host/render/LineRenderer.h"
#include "tanks/Tank.h"
#include "weapons/Damage.h"
#include "weapons/MoverMissile.h"
#include "weapons/ObjectPool.h"
#include "weapons/RayShoot.h"
#include "weapons/TankCameraEffect.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {

using namespace ZelkWeaponSystem;

class WeaponsTest : public weapons_test::WeaponsWorld {
protected:
    // A launcher of its own firing the shipped machine-gun round, on an object of its own.
    WeaponLauncher& launcher(int ammo, float fireRate, float reload) {
        host::SceneObject& object = world().createObject("Gun");
        // Inactive while it is being filled in, so the launcher first becomes active with its
        // missile, ammo and timings in place.
        object.setActive(false);
        auto& gun = object.addComponent<WeaponLauncher>();
        gun.Missile = SpawnTemplate(host::TemplateRef{"Weapons/MachineGunRound"});
        // Ammo equal to AmmoMax means the magazine starts full.
        gun.Ammo = gun.AmmoMax = ammo;
        gun.FireRate = fireRate;
        gun.ReloadTime = reload;
        gun.OnActive = true;
        object.setActive(true);
        return gun;
    }
    // Game time of each shot the launcher allows while it is asked every frame for seconds.
    std::vector<double> holdFire(WeaponLauncher& gun, float seconds) {
        std::vector<double> shots;
        // The quotient is cut to whole frames: 4 s at 0.02 s gives 200 calls to Shoot.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            // The count is compared around Shoot alone. A reload that happens during frames(1)
            // therefore cannot pass for a shot, and the time noted is that of the frame in which
            // the shot was asked for.
            const int before = gun.Ammo;
            gun.Shoot();
            if (gun.Ammo != before || gun.InfinityAmmo) shots.push_back(host::Time::time());
            frames(1);
        }
        return shots;
    }
};

TEST_F(WeaponsTest, TenShotsTwoFireRatesApartThenTheReloadRefillsTheMagazine) {
    WeaponLauncher& gun = launcher(10, 0.1f, 1.0f);
    frames(20);  // past the first 2 x FireRate of game time
    const std::vector<double> shots = holdFire(gun, 4.0f);
    // Nine gaps of about 0.22 s and a reload of about 1 s take some 3 s, so 4 s leaves room for
    // the eleventh shot.
    ASSERT_GE(shots.size(), 11u);
    // The interval is 2 x 0.1 = 0.2 s, but a shot can only fall on a frame. 0.22 is 11 frames, and
    // the tolerance of just over one frame accepts 10 to 12.
    for (size_t i = 1; i < 10; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.22, 0.021) << i;
    EXPECT_GT(shots[10] - shots[9], 0.99) << "the eleventh waits for the reload";
    // Leaves room for the 1 s reload plus one ordinary gap, about 1.22 s.
    EXPECT_LT(shots[10] - shots[9], 1.3);
}

TEST_F(WeaponsTest, OneTriggerPullOfFiveBulletsTakesOneRound) {
    WeaponLauncher& gun = launcher(10, 0.1f, 1.0f);
    gun.NumBullet = 5;
    frames(20);
    // createdCount counts copies made, not copies in use, so the difference isolates what this one
    // trigger pull adds.
    const int before = pool().createdCount();
    gun.Shoot();
    EXPECT_EQ(gun.Ammo, 9);
    EXPECT_EQ(pool().createdCount() - before, 5);
}

TEST_F(WeaponsTest, MuzzlePointsTakeTurns) {
    WeaponLauncher& gun = launcher(10, 0.05f, 1.0f);
    host::SceneObject& left = world().createObject("Left", gun.transform());
    host::SceneObject& right = world().createObject("Right", gun.transform());
    left.transform().setLocalPosition({-1, 0, 0});
    right.transform().setLocalPosition({1, 0, 0});
    // Both points are children of the gun, at x = -1 and x = 1, so the x of a fresh round tells
    // which point fired it.
    gun.MissileOuter = {&left.transform(), &right.transform()};
    frames(20);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        gun.Shoot();
        for (const auto& copy : pool().usedObject) {
            // The pool's list also holds retired copies and copies of other templates. Only a live
            // copy of this gun's round may be counted.
            if (copy && copy->Active && copy->Template.sameAs(gun.Missile)) {
                xs.push_back(copy->transform()->position().x);
            }
        }
        // Without this wait the previous round would still be active and its x would be collected
        // twice. The 0.2 s also covers the 2 x 0.05 s between shots.
        frames(10);  // the round retires
    }
    EXPECT_EQ(xs, (std::vector<float>{-1, 1, -1, 1}));
}

TEST_F(WeaponsTest, SwitchingWeaponsWrapsAndAnIndexPastTheListSelectsTheFirst) {
    Tank& tank = *host::instantiate(host::TemplateRef{"Tanks/M3A3 Stuart"})->getComponent<Tank>();
    WeaponController& weapons = *tank.weapon;
    ASSERT_EQ(weapons.WeaponLists.size(), 2u);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        weapons.SwitchWeapon();
        seen.push_back(weapons.CurrentWeapon);
    }
    // Starting from weapon 0 of two: 1, then wrapped to 0, then 1 again.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    weapons.SwitchWeapon(1);
    EXPECT_EQ(weapons.CurrentWeapon, 1);
    weapons.SwitchWeapon(5);
    EXPECT_EQ(weapons.CurrentWeapon, 0);
    // Unlike SwitchWeapon, LaunchWeapon keeps an index outside the list as it is.
    weapons.LaunchWeapon(7);
    EXPECT_EQ(weapons.CurrentWeapon, 7);
    // The launchers' OnActive flags are checked only after a frame. Launcher 0 was the selected
    // one, so it is the one that has to go idle.
    frames(1);
    EXPECT_FALSE(weapons.WeaponLists[0]->OnActive) << "an index out of range makes every launcher idle";
}

TEST_F(WeaponsTest, TheMainGunHitsWithTheCatalogueDamageAndHalfAgainForEnemies) {
    // Half again of 45 is 67.5, which is 67 as a whole number.
    for (const auto& [tag, damage] : {std::pair{"Player", 45}, std::pair{"Team", 45}, std::pair{"Enemy", 67}}) {
        host::SceneObject& object = *host::instantiate(host::TemplateRef{"Tanks/M3A3 Stuart"});
        // The tag decides the damage, so it has to be set before the first frame runs.
        object.setTag(tag);
        frames(1);
        const WeaponLauncher& mainGun = *object.getComponent<Tank>()->weapon->WeaponLists[1];
        // The raised damage must sit on a copy that belongs to this gun. Written to a shared
        // shell, it would carry over to the other tanks.
        ASSERT_TRUE(mainGun.Missile.object) << "a private copy of the shell";
        EXPECT_FALSE(mainGun.Missile.object->activeSelf());
        EXPECT_EQ(mainGun.Missile.object->getComponent<DamageBase>()->Damage, damage) << tag;
    }
}

TEST_F(WeaponsTest, ThePoolReusesRetiredCopiesInCreationOrder) {
    const SpawnTemplate flash(host::TemplateRef{"Weapons/BulletImpact"});
    // Only the first copy gets an explicit lifetime. The second leaves the argument out and lives
    // as long as its template says.
    host::SceneObject* first = pool().Instantiate(flash, {0, 0, 0}, host::math::identity(), 0.1f);
    host::SceneObject* second = pool().Instantiate(flash, {1, 0, 0}, host::math::identity());
    ASSERT_NE(first, second);
    EXPECT_EQ(pool().createdCount(), 2);
    frames(40);  // both retire: the first after 0.1 s, the second after its own 0.6 s
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // Both copies are free by now, so the order in which they come back shows that the earliest
    // created is taken first.
    EXPECT_EQ(pool().Instantiate(flash, {2, 0, 0}, host::math::identity()), first);
    EXPECT_EQ(pool().Instantiate(flash, {3, 0, 0}, host::math::identity()), second);
    EXPECT_EQ(pool().createdCount(), 2);
    EXPECT_FLOAT_EQ(first->getComponent<ObjectPool>()->LifeTime, 0.1f) << "-1 keeps the last lifetime";
    // A reused copy must also be moved to the newly requested place.
    EXPECT_EQ(first->transform().position(), (host::Vec3{2, 0, 0}));
}

TEST_F(WeaponsTest, TargetListsAreMadeOnTheFirstRequestAndRefreshedOnlyWhenAskedFor) {
    FinderPool& finder = *WeaponSystem::Finder;
    world().createObject("E1").setTag("Enemy");
    // The first request returns null but makes the list, so the next call finds it without a frame
    // in between. E1 has to exist by then to be counted.
    EXPECT_EQ(finder.FindTargetTag("Enemy"), nullptr);
    ASSERT_NE(finder.FindTargetTag("Enemy"), nullptr);
    EXPECT_EQ(finder.FindTargetTag("Enemy")->Targets.size(), 1u);
    EXPECT_EQ(finder.FindTargetTag("Team"), nullptr);
    finder.FindTargetTag("Team");
    world().createObject("E2").setTag("Enemy");
    frames(1);
    EXPECT_EQ(finder.TargetTypeCount, 2);
    // E2 is found because the requests made before frames(1) caused a refresh in that frame. This
    // call is itself a request, and it brings in E3 below.
    EXPECT_EQ(finder.FindTargetTag("Enemy")->Targets.size(), 2u);
    world().createObject("E3").setTag("Enemy");
    frames(3);  // the last request was answered; nobody asked since
    frames(1);
    // Reads TargetList directly, because FindTargetTag would count as another request and cause
    // the refresh whose absence is tested next.
    EXPECT_EQ(finder.TargetList.find("Enemy")->second->Targets.size(), 3u) << "refreshed once after that request";
    world().createObject("E4").setTag("Enemy");
    frames(3);
    EXPECT_EQ(finder.TargetList.find("Enemy")->second->Targets.size(), 3u) << "not asked for: not refreshed";
}

TEST_F(WeaponsTest, AMissileFliesAtItsSpeedInMetresPerSecondAndGoesOffBeforeItsTimer) {
    host::SceneObject& object = world().createObject("Missile");
    object.setActive(false);
    auto& body = object.addComponent<host::RigidBody>();
    body.setUseGravity(false);
    auto& damage = object.addComponent<Damage>();
    damage.HitedActive = true;
    auto& missile = object.addComponent<MoverMissile>();
    // No noise and no gravity keep the flight straight along +z, so z alone gives the distance.
    missile.Noise = {0, 0, 0};
    missile.Speed = missile.SpeedMax = 40;
    missile.LifeTime = 5;
    object.setActive(true);
    frames(50);  // 1 s
    // 40 m/s for 1 s is 40 m. A frame covers 0.8 m, so the tolerance is about three frames.
    EXPECT_NEAR(object.transform().position().z, 40.0f, 2.5f);
    // A Ref turns false once its object is destroyed, whereas the plain reference could no longer
    // be used.
    const host::Ref<host::SceneObject> flying(object);
    // 50 + 174 frames are 4.48 s. The missile is expected to go at about 4.5 s, half a second
    // before its LifeTime of 5.
    frames(3 * 50 + 24);  // 4.48 s
    EXPECT_TRUE(flying);
    frames(2);  // 4.52 s: went off by itself
    EXPECT_FALSE(flying);
}

TEST_F(WeaponsTest, ARayShotThatMissesDrawsItsTrailToTheFullRange) {
    host::SceneObject& shooter = world().createObject("Shooter");
    host::SceneObject* shot = host::instantiate(host::TemplateRef{"Weapons/MachineGunRound"}, {0, 5, 0});
    shot->getComponent<RayShoot>()->Owner = &shooter;
    frames(1);
    const host::LineRenderer& trail = *shot->getComponent<host::LineRenderer>();
    ASSERT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.positions()[0], (host::Vec3{0, 5, 0}));
    // The unrotated shot points along +z and keeps its height of 5, so a range of 150 ends at z =
    // 150.
    EXPECT_EQ(trail.positions()[1], (host::Vec3{0, 5, 150}));
}

TEST_F(WeaponsTest, ACameraEffectShakesLessWithDistanceAndNotAtItsRange) {
    auto& effect = world().createObject("Camera effect").addComponent<TankCameraEffect>();
    // The push falls off linearly as 1 - distance / 100, against the given direction: 50 gives
    // -0.5. Past 100 it has to stay 0 and not change sign.
    for (const auto& [distance, push] :
         {std::pair{0.0f, -1.0f}, std::pair{50.0f, -0.5f}, std::pair{100.0f, 0.0f}, std::pair{150.0f, 0.0f}}) {
        effect.Shake({0, 1, 0}, {0, 0, distance});
        EXPECT_FLOAT_EQ(effect.forcePower.y, push) << distance;
    }
}

}  // namespace
