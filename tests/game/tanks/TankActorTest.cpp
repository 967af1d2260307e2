/*
 * Drives single tanks through Move, Aim and the flip recovery and measures the change in pose,
 * belts, sound and materials. Most tests make a tank from a template, let it settle for two
 * frames, record a starting value and compare it after the call. Move and Aim act at once, so
 * their effect is read without another frame, while recovery needs frames to pass. Expected
 * distances and angles are rates multiplied by the frame time.
 */
#include <cmath>
#include <optional>

#include "game/tanks/TankWorld.h"
#include "host/audio/AudioSource.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "state/GameControl.h"
#include "tanks/TankTrackAnimation.h"

namespace {

using tanks_test::TankWorld;

class TankActorTest : public TankWorld {
protected:
    // Gives the absolute texture offset of one belt, so callers take a reading before Move and
    // subtract it to get the scroll of a single step.
    host::Vec2 beltOffset(Tank& tank, bool right) {
        auto* track = tank.getComponent<TankTrackAnimation>();
        return (right ? track->render_r : track->render_l)->material()->mainTextureOffset;
    }
};

TEST_F(TankActorTest, TakesItsCatalogueValuesAndAnUncataloguedIdKeepsTheTemplates) {
    Tank& stuart = make("Tanks/M3A3 Stuart");
    EXPECT_EQ(stuart.HP, 100);
    EXPECT_EQ(stuart.tankPrice, 1000);
    EXPECT_EQ(stuart.TankSpeed, 6.0f);
    ASSERT_TRUE(stuart.MainGun);
    // The gun hangs directly under the turret, so turning the turret carries the gun along.
    EXPECT_EQ(stuart.Turret.get(), stuart.MainGun->transform().parent());

    host::SceneObject& bare = world().createObject("Id 5");
    // The object stays inactive while the fields are set, so that activation sees id 5 and not a
    // default id. HP and price then survive as 77 and 333, and the speed, never set here, shows
    // the 5 a new Tank starts with.
    bare.setActive(false);
    Tank& five = bare.addComponent<Tank>();
    five.tankId = 5;
    five.HP = 77;
    five.tankPrice = 333;
    bare.setActive(true);
    EXPECT_EQ(five.HP, 77);
    EXPECT_EQ(five.tankPrice, 333);
    EXPECT_EQ(five.TankSpeed, 5.0f);
}

TEST_F(TankActorTest, MoveTurnsDrivesAndFeedsTheBeltsByTheStickTable) {
    struct Case {
        host::Vec2 stick;
        float leftPerStep, rightPerStep;  // belt offset along u; k = 6 m/s x 0.001
        std::optional<bool> direction;
    };
    // Without a hard turn both belts move by input x 0.006. In a hard right turn the left belt
    // takes that sign and the right one the opposite: 0.8 x 0.006 gives 0.0048 and -0.0048. A hard
    // left turn mirrors this, so input +1 gives -0.006 and 0.006. A sideways stick of 0.5 is not
    // yet a hard turn, 0.8 is.
    const Case cases[] = {
        {{0, 1}, -0.006f, -0.006f, std::nullopt},     // straight ahead: input -1
        {{0.8f, 0}, 0.0048f, -0.0048f, true},         // on the spot: input 0.8, hard right
        {{0.5f, 1}, -0.006f, -0.006f, std::nullopt},  // input -1, no hard turn
        {{-0.9f, -1}, -0.006f, 0.006f, false},        // reversing: input +1, hard left
    };
    for (const Case& c : cases) {
        Tank& tank = make("Tanks/M3A3 Stuart");
        frames(2);
        const host::Vec2 left0 = beltOffset(tank, false), right0 = beltOffset(tank, true);
        const host::Vec3 start = tank.transform()->position();
        const float yaw0 = tank.transform()->eulerAngles().y;
        tank.Move(c.stick);
        EXPECT_EQ(tank.tankTrackDirection, c.direction) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(beltOffset(tank, false).x - left0.x, c.leftPerStep, 1e-6f);
        EXPECT_NEAR(beltOffset(tank, true).x - right0.x, c.rightPerStep, 1e-6f);
        const float dt = host::Time::deltaTime();
        // Full stick turns 20 degrees per second, so 0.8 over 1/60 s is about 0.27 degrees.
        // deltaAngle keeps the sign and copes with a left turn that wraps from 0 to just under
        // 360.
        EXPECT_NEAR(host::math::deltaAngle(yaw0, tank.transform()->eulerAngles().y), c.stick.x * 20 * dt, 1e-3f);
        // Distance has no sign, hence the absolute stick value: full stick in either direction
        // covers 6 / 60 = 0.1 m.
        EXPECT_NEAR(host::math::distance(start, tank.transform()->position()), std::abs(c.stick.y) * 6 * dt, 1e-4f);
        tank.sceneObject()->world().destroy(*tank.sceneObject());
        frames(1);
    }
}

TEST_F(TankActorTest, MotorPitchRisesWithTheDistanceOfOneStep) {
    Tank& tank = make("Tanks/M3A3 Stuart");
    frames(2);
    ASSERT_TRUE(tank.audioSource);
    tank.Move({0, 0});
    EXPECT_EQ(tank.audioSource->pitch(), 1.0f);
    EXPECT_EQ(tank.audioSource->spatialBlend(), 1.0f);
    // Dividing by the frame time fixes the step length whatever the frame rate; at 1/60 s this is
    // 1.2 m/s. Pitch goes from 1 at rest to 2 at this length.
    tank.TankSpeed = 0.02f / host::Time::deltaTime();  // 0.02 m in one step
    tank.Move({0, 1});
    EXPECT_NEAR(tank.audioSource->pitch(), 2.0f, 1e-3f);
}

TEST_F(TankActorTest, UprightUpToExactlyTheFlipRatio) {
    Tank& tank = make("Tanks/M3A3 Stuart");
    tank.transform()->setRotation(host::math::euler(0, 0, 40));
    // Taking the ratio from the tank's own tilt, about 0.77 at 40 degrees, makes both sides
    // exactly equal and so tests the boundary itself. The next larger float must already count as
    // tipped.
    tank.FlipRatio = host::math::dot(tank.transform()->up(), host::math::kUp);
    EXPECT_TRUE(tank.upright());
    tank.FlipRatio = std::nextafter(tank.FlipRatio, 1.0f);
    EXPECT_FALSE(tank.upright());
    const host::Vec3 before = tank.transform()->position();
    tank.Move({0, 1});
    EXPECT_EQ(tank.transform()->position(), before) << "a tipped tank does not drive";
}

TEST_F(TankActorTest, FlipRecoveryRightsTheTankFacingWorldForwardThenRestsTenSeconds) {
    Tank& tank = make("Tanks/M3A3 Stuart", {0, 0.1f, 0}, host::math::euler(0, 90, 0));
    frames(2);
    // A roll of 120 degrees puts the up vector at -0.5 against world up. Recovery resets the whole
    // rotation, so the 90 degree heading goes as well.
    tank.transform()->setRotation(host::math::euler(0, 90, 120));  // facing east, on its side
    frames(1);
    EXPECT_LT(host::math::angle(tank.transform()->rotation(), host::math::identity()), 1.0f) << "heading lost";
    EXPECT_FALSE(tank.isStoped);
    // The rest counts from the first recovery: the tank tips again at about 5 s, is checked at 6 s
    // while still resting, and at 11 s once the rest has run out.
    frames(5 * 60);
    tank.transform()->setRotation(host::math::euler(0, 0, 120));  // tipped again 5 s later
    frames(60);
    EXPECT_FALSE(tank.upright()) << "stays tipped during the rest";
    frames(5 * 60);
    EXPECT_TRUE(tank.upright()) << "righted once the 10 s are over";
}

TEST_F(TankActorTest, TheGunFollowsOnlyOnceTheTurretIsWithinThreeDegrees) {
    Tank& tank = make("Tanks/M3A3 Stuart");
    frames(2);
    const host::Quat gunBefore = tank.MainGun->transform().localRotation();
    // A target 30 m straight behind forces the turret through about half a turn, so the first Aim
    // cannot bring it within three degrees.
    const host::Vec3 behind = tank.transform()->position() + host::Vec3{0, 1, -30};
    tank.Aim(behind);
    EXPECT_GT(tank.AimingAngle, 3.0f);
    EXPECT_EQ(tank.MainGun->transform().localRotation(), gunBefore);
    // The bound of 600 frames, or 10 s, keeps a turret that never arrives from hanging the test;
    // the assertion after the loop then reports it.
    for (int i = 0; i < 600 && tank.AimingAngle >= 3.0f; ++i) {
        tank.Aim(behind);
        frames(1);
    }
    // A frame has passed since the last Aim in the loop, so one more call aims the gun from the
    // current pose.
    tank.Aim(behind);
    ASSERT_LT(tank.AimingAngle, 3.0f);
    const host::Vec3 toTarget = host::math::normalized(behind - tank.MainGun->transform().position());
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(host::math::dot(tank.MainGun->transform().forward(), toTarget), 0.9999f)
        << "the gun points at the target";
}

TEST_F(TankActorTest, NightModeSwapsTheHullAndTurretToTheNightMaterialAndBack) {
    Tank& tank = make("Tanks/M4A1");
    ASSERT_EQ(tank.nightModeMaterial.size(), 2u);
    ASSERT_EQ(tank.nightmodeObjects.size(), 2u);
    // Index 0 holds the day material and index 1 the night one. Ending on false also leaves the
    // shared GameControl switched back to day.
    for (const bool night : {true, false}) {
        GameControl::Instance().autoNight = night;
        tank.setNightModeMaterials();
        for (const auto& part : tank.nightmodeObjects) {
            EXPECT_EQ(part->getComponent<host::Renderer>()->sharedMaterial(), tank.nightModeMaterial[night ? 1 : 0])
                << part->name();
        }
    }
}

}  // namespace
