/*
 * Runs TankAI tanks on an empty field and checks target choice, the line of fire, weapon
 * switching, aim scatter and the lifetime of the navigator object. The fixture creates a
 * FinderPool and publishes it through the static WeaponSystem::Finder, where the tanks look for
 * targets by tag. A test places tanks and bare tagged marks, runs a few frames until a target is
 * found, then presets the AI's public fields and reads how they change.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/NavigatorInstance.h"
#include "ai/TankAI.h"
#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/nav/NavAgent.h"
#include "host/physics/BoxCollider.h"
#include "tanks/Tank.h"
#include "weapons/FinderPool.h"
#include "weapons/WeaponSystem.h"

namespace {

constexpr float kFrame = 0.1f;  // s

// Computer tanks on an empty field with the battle's target finder.
class TankAITest : public ::testing::Test {
protected:
    TankAITest() {
        finder = &world.createObject("WeaponSystem").addComponent<ZelkWeaponSystem::FinderPool>();
        ZelkWeaponSystem::WeaponSystem::Finder = finder;
    }
    // Finder is static and outlives the fixture. This body runs before the members are destroyed,
    // so it is cleared while the world that owns the pool still exists.
    ~TankAITest() override { ZelkWeaponSystem::WeaponSystem::Finder.reset(); }

    // A tank with its collider on its root, as the line of fire needs.
    TankAI& computerTank(host::Vec3 position, std::vector<std::string> tags, const char* tag = "Enemy") {
        host::SceneObject& o = world.createObject("Tank");
        o.setTag(tag);
        o.transform().setPosition(position);
        auto& hull = o.addComponent<host::BoxCollider>();
        hull.setSize({2.4f, 2.0f, 4.0f});
        // Raised by half its height, so the box spans y 0 to 2 and stands on the ground at the
        // tank's origin.
        hull.setCenter({0.0f, 1.0f, 0.0f});
        o.addComponent<Tank>();
        auto& ai = o.addComponent<TankAI>();
        ai.TargetTag = std::move(tags);
        return ai;
    }

    // A mark has a tag but no collider: it can be found as a target, yet never blocks a line of
    // fire itself.
    host::SceneObject& mark(host::Vec3 position, const char* tag) {
        host::SceneObject& o = world.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(position);
        return o;
    }

    void frames(int count) { game.run(count, kFrame); }

    game_test::CleanRun run;
    GameWorld game{{.seed = 9, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-ai-tests"}};
    host::World& world = game.world();
    ZelkWeaponSystem::FinderPool* finder = nullptr;
};

TEST_F(TankAITest, TheLastTagWithACandidateDecidesEvenWhenItsCandidateIsFarther) {
    TankAI& ai = computerTank({0, 0, 0}, {"Player", "Team"});
    mark({0, 0, 10}, "Player");
    host::SceneObject& far = mark({0, 0, 60}, "Team");
    frames(3);  // the finder's lists are made on the first request and filled on the next frame
    EXPECT_EQ(ai.currentTarget.get(), &far);

    TankAI& single = computerTank({0, 0, 5}, {"Player"});
    // Two frames do here, since the first tank has already requested the "Player" list.
    frames(2);
    ASSERT_TRUE(single.currentTarget);
    EXPECT_EQ(single.currentTarget->tag(), "Player");
}

TEST_F(TankAITest, TheLineOfFireHoldsOnlyOnCheckFramesSoBurstCountdownsAdvanceThen) {
    TankAI& ai = computerTank({0, 0, 0}, {"Player"});
    mark({0, 0, 15}, "Player");
    frames(3);
    ASSERT_TRUE(ai.currentTarget);
    ai.aiFireDelay = 100.0f;  // no burst: the delay only counts down
    frames(30);               // 3 s: the 0.5 s check passes on every sixth frame
    const float advanced = 100.0f - ai.aiFireDelay;
    // Thirty frames hold about five checks, each taking one 0.1 s frame off the delay, so it falls
    // from 100 to about 99.5. The tolerance of 0.15 lets in one check more or less; a line of fire
    // held on each frame would take off 3.0.
    EXPECT_NEAR(advanced, 5 * kFrame, 1.5f * kFrame);  // five or six check frames, not thirty
    EXPECT_GT(advanced, 0.0f);
}

TEST_F(TankAITest, NoLineOfFireBeyondTheFireDistanceOrWhenSomethingElseIsInTheWay) {
    TankAI& far = computerTank({0, 0, 0}, {"Player"});
    mark({0, 0, 20.5f}, "Player");
    TankAI& blocked = computerTank({40, 0, 0}, {"Player"});
    mark({40, 0, 12}, "Player");
    // The wall covers x 37 to 43 and z 5.5 to 6.5, between the tank at z 0 and its mark at z 12.
    // That mark is nearer than the 15 m at which the previous test gets a line of fire, so only
    // the wall can stop it.
    world.createObject("Wall").addComponent<host::BoxCollider>().setSize({6, 4, 1});
    world.find("Wall")->transform().setPosition({40, 1, 6});
    frames(3);
    far.aiFireDelay = blocked.aiFireDelay = 100.0f;
    frames(30);
    // Exact equality is meant: a single check frame with a line of fire would already have lowered
    // the delay.
    EXPECT_EQ(far.aiFireDelay, 100.0f);
    EXPECT_EQ(blocked.aiFireDelay, 100.0f);
}

TEST_F(TankAITest, WeaponSwitchOddsFollowTheChance) {
    struct Case {
        float chance;
        int r;
        bool switches;
    };
    // The cases fit r > 100 - chance with the chance held to 0..100. For 49 the limit is 51, so 51
    // stays and 52 switches. Without the upper bound, 150 with r 0 would give 0 > -50 and switch.
    for (const Case& c : {Case{49, 51, false}, Case{49, 52, true}, Case{0, 99, false}, Case{100, 0, false},
                          Case{100, 1, true}, Case{150, 0, false}, Case{-5, 99, false}}) {
        EXPECT_EQ(TankAI::rollSwitchesWeapon(c.chance, c.r), c.switches) << c.chance << " % with r " << c.r;
    }
}

TEST_F(TankAITest, AimOffsetGrowsWithTheTargetsDistance) {
    TankAI& ai = computerTank({0, 0, 0}, {"Player"});
    mark({0, 0, 20}, "Player");
    frames(3);
    ASSERT_TRUE(ai.currentTarget);
    for (int i = 0; i < 20; ++i) {
        // Set back before each frame, so all twenty samples start from the same move state.
        ai.aiMoveState = 0;
        frames(1);
        EXPECT_GE(ai.aimAround.y, 0.02f - 1e-4f);
        EXPECT_LE(ai.aimAround.y, 0.519f + 1e-3f);
        EXPECT_LE(std::abs(ai.aimAround.x), 0.5f);
        // Up to 20 m off on each of two axes is at most 20 x 1.41421 = 28.284 m; the factor is
        // rounded up slightly to leave room for float error.
        EXPECT_LE(glm::distance(ai.positionAround, host::Vec3(0, 0, 20)), 20.0f * 1.4143f);
    }
}

TEST_F(TankAITest, TheNavigatorCopyFollowsItsTankAndGoesOneFrameAfterIt) {
    TankAI& ai = computerTank({0, 0, 0}, {"Player"});
    ai.Navigator = {"AI/Navigator"};
    // Set before the first frame, in which the navigator is made and takes over the tank's speed.
    ai.tank->TankSpeed = 7.5f;
    frames(1);
    ASSERT_TRUE(ai.navigator);
    NavigatorInstance& navigator = *ai.navigator;
    EXPECT_EQ(navigator.Owner.get(), ai.sceneObject());
    EXPECT_EQ(navigator.sceneObject()->transform().parent(), nullptr);  // not a child of the tank
    ASSERT_TRUE(navigator.Navigator);
    EXPECT_EQ(navigator.Navigator->speed, 7.5f);
    // The Ref turns false when the object is gone; the plain references ai and navigator must not
    // be used after that.
    host::Ref<host::SceneObject> navigatorObject = navigator.sceneObject();
    world.destroy(*ai.sceneObject());
    frames(1);
    EXPECT_TRUE(navigatorObject);  // the tank went at the end of that frame
    // The navigator outlasts the frame that removes its tank and goes in the following one.
    frames(1);
    EXPECT_FALSE(navigatorObject);
}

}  // namespace
