// Game worlds one after another and side by side in one process, as tests, tools and the
// headless battle runner make them: each world's shared instances, static holders and battle
// state are its own, and nothing of a world that ended is reached from the next.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "battle/GameManager.h"
#include "battle/RealtimeGameManager.h"
#include "cameras/TankCamera.h"
#include "control/TankTouchSight.h"
#include "flow/GameMainmenu.h"
#include "flow/GamePauseSetting.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/Clock.h"
#include "menu/UserInformation.h"
#include "settings/SoundEffects.h"
#include "state/GameControl.h"
#include "state/TankGame.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/TankPlayer.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponSystem.h"

namespace {

using ZelkWeaponSystem::WeaponSystem;

// What the game reaches through its statics, as weak handles, read in the current world.
struct Shared {
    host::Ref<GamePauseSetting> pause;
    host::Ref<RealtimeGameManager> battle;
    host::Ref<GameMainmenu> menu;
    host::Ref<TankCamera> chase;
    host::Ref<UserInformation> user;
    host::Ref<GarageTankParameters> catalogue;
    host::Ref<SoundEffects> sounds;
    host::Ref<ZelkWeaponSystem::ObjectPoolManager> pool;
    host::Ref<GameManager> rules;
    host::Ref<TankPlayer> player;

    static Shared read() {
        return {&GamePauseSetting::instance(),   &RealtimeGameManager::Instance(),
                &GameMainmenu::Instance(),       &TankCamera::Instance(),
                &UserInformation::Instance(),    &GarageTankParameters::instance(),
                SoundEffects::instance(),        WeaponSystem::Pool.get(),
                TankGame::TankGameManager.get(), GameControl::Instance().tankPlayer()};
    }
};

// Every instance the world answers is its own (none counts as its own).
void expectAllIn(const Shared& s, host::World& world) {
    auto in = [&world](const auto& ref) { return !ref || ref->world() == &world; };
    EXPECT_TRUE(in(s.pause));
    EXPECT_TRUE(in(s.battle));
    EXPECT_TRUE(in(s.menu));
    EXPECT_TRUE(in(s.chase));
    EXPECT_TRUE(in(s.user));
    EXPECT_TRUE(in(s.catalogue));
    EXPECT_TRUE(in(s.sounds));
    EXPECT_TRUE(in(s.pool));
    EXPECT_TRUE(in(s.rules));
    EXPECT_TRUE(in(s.player));
}

// Every instance of an ended world is gone.
void expectAllGone(const Shared& s) {
    EXPECT_FALSE(s.pause || s.battle || s.menu || s.chase || s.user || s.catalogue || s.sounds || s.pool || s.rules ||
                 s.player);
}

std::unique_ptr<GameWorld> makeWorld(std::uint64_t seed) {
    return makeGameWorld(
        {.seed = seed, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-lifetimes"});
}

// Loads the scene and runs until the player's tank is placed (battle scenes) or a few frames.
void start(GameWorld& game, const char* scene) {
    ASSERT_TRUE(game.scenes().loadScene(scene)) << game.scenes().lastError().describe();
    for (int i = 0; i < 120 && !GameControl::Instance().tankPlayer(); ++i) game.run(1);
    game.run(5);
}

class WorldLifetimeTest : public ::testing::Test {
protected:
    game_test::CleanRun run;
};

TEST_F(WorldLifetimeTest, AWorldBuiltWhileAnotherRunsAndTheOneAfterGetOnlyTheirOwnInstances) {
    auto first = makeWorld(3);
    start(*first, "Battlefield");
    const Shared firsts = Shared::read();
    ASSERT_TRUE(firsts.player && firsts.rules && firsts.pool) << "the battle is under way";
    EXPECT_FALSE(firsts.battle->isBare());
    expectAllIn(firsts, first->world());

    // A second world while the first still runs: the menu, then a battle of its own.
    auto second = makeWorld(4);
    start(*second, "Menu");
    Shared seconds = Shared::read();
    expectAllIn(seconds, second->world());
    EXPECT_FALSE(seconds.player) << "the first world's tank is not the second world's player";
    GamePauseSetting::instance().TimeScale(0);
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    GamePauseSetting::instance().TimeScale(1);

    first.reset();  // ends out of order, while the second goes on
    expectAllGone(firsts);
    RealtimeGameManager::Instance().Play();
    for (int i = 0; i < 300 && !GameControl::Instance().tankPlayer(); ++i) second->run(1);
    second->run(60);
    seconds = Shared::read();
    ASSERT_TRUE(seconds.player && seconds.rules) << "the second world's own battle";
    expectAllIn(seconds, second->world());

    // The next world after it: the battle state names nothing of the ended one.
    second.reset();
    expectAllGone(seconds);
    auto third = makeWorld(5);
    EXPECT_EQ(GameControl::Instance().tankPlayer(), nullptr);
    EXPECT_FALSE(TankGame::TankGameManager);
    start(*third, "Menu");
    expectAllIn(Shared::read(), third->world());
}

TEST_F(WorldLifetimeTest, ResettingTheRunKeepsTheBattleStateThatWaitingRoutinesHold) {
    auto game = makeWorld(6);
    // A touch sight waits for the player's sight camera, holding the battle state by reference.
    game->world().createObject("Sight").addComponent<TankTouchSight>();
    game->run(1);
    const GameControl* before = &GameControl::Instance();
    GameControl::Instance().enemyCount = 2;
    GameControl::resetInstance();  // as the next run's set-up does
    EXPECT_EQ(&GameControl::Instance(), before);
    EXPECT_EQ(GameControl::Instance().enemyCount, 5) << "first-use values again";
    game->run(2);  // the routine looks again
}

}  // namespace
