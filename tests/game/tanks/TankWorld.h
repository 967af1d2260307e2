/*
 * Fixture base that owns a seeded game world and gives tests a way to step it and to place tanks
 * on its ground.
 */
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "tanks/Tank.h"

namespace tanks_test {

// The game's own world with flat ground, where tanks are made from the shipped templates.
class TankWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // s

    TankWorld() {
        host::SceneObject& ground = world().createObject("Ground");
        ground.setTag("Terrain");
        // The box is 1 m thick and centred half a metre down, so its top lies at y = 0, the
        // default height for make.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<host::BoxCollider>().setSize({400, 1, 400});
    }

    host::World& world() { return game.world(); }
    void frames(int n) { game.run(n, kFrame); }

    Tank& make(const char* templatePath, host::Vec3 position = {0, 0, 0}, host::Quat rotation = {1, 0, 0, 0}) {
        host::SceneObject* object = host::instantiate(host::TemplateRef{templatePath}, position, rotation);
        EXPECT_NE(object, nullptr) << templatePath;
        return *object->getComponent<Tank>();
    }

    // Declared before the game so that it is constructed first and destroyed last.
    game_test::CleanRun run;
    GameWorld game{{.seed = 5, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-tanks-tests"}};
};

}  // namespace tanks_test
