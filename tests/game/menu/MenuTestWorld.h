/*
 * Boots the game's own world for menu tests. A test calls loadMenu first, because only() and
 * object() look things up in the scene it has loaded.
 */
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"

namespace game_test {

// The packaged menu scene in the game's own world, on a clean first run.
class MenuTestWorld : public ::testing::Test {
protected:
    void loadMenu(int frames = 3) {
        ASSERT_TRUE(game.scenes().loadScene("Menu")) << game.scenes().lastError().describe();
        game.run(frames);
    }

    template <class T>
    T& only() {
        T* found = world.findFirst<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    host::SceneObject& object(const char* path) {
        host::SceneObject* found = world.find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // Member order matters: run is constructed before game and destroyed after it, and world is a
    // reference obtained from game.
    CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-menu-tests"}};
    host::World& world = game.world();
};

}  // namespace game_test
