/*
 * Gives weapon tests a complete game world of their own, stepped in fixed frames. The members are
 * built before the constructor body runs, so the weapon system template is instantiated into an
 * existing world, and pool() relies on that having happened.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/Instantiate.h"
#include "host/content/SceneManager.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "state/GameControl.h"
#include "state/TankGame.h"
#include "tanks/TankPlayer.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponSystem.h"
#include "weapons/WeaponSystemManager.h"

namespace weapons_test {

// The game's own world with the shipped weapon system (pool manager, finder pool, camera effect).
class WeaponsWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s

    WeaponsWorld() { host::instantiate(host::TemplateRef{"Weapons/WeaponSystem"}); }

    host::World& world() { return game.world(); }
    void frames(int n) { game.run(n, kFrame); }
    ZelkWeaponSystem::ObjectPoolManager& pool() { return *ZelkWeaponSystem::WeaponSystem::Pool; }

    // Declared before the game, so it is built first and destroyed last.
    game_test::CleanRun run;
    // The fixed seed makes runs repeatable.
    GameWorld game{{.seed = 9, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-weapons-tests"}};
};

}  // namespace weapons_test
