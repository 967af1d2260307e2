// The player's crosshair: from its first frame it sits where the current gun's line meets the
// world, drawn centred on that point through the camera the player looks through; beyond the
// projectile's reach it says so.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "tanks/Tank.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {

using ZelkWeaponSystem::WeaponLauncher;

class CrosshairTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s
    static constexpr float kWallZ = 40.0f;  // m: the near face of a wall straight ahead

    CrosshairTest() {
        game.render().setHeadlessSize(800, 480);
        host::instantiate(host::TemplateRef{"Weapons/WeaponSystem"});
        box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        host::SceneObject* object = host::instantiate(host::TemplateRef{"PlayerTanks/Tank_player (5)"});
        tank = object->getComponent<Tank>();
    }

    void box(const char* name, host::Vec3 centre, host::Vec3 size) {
        host::SceneObject& o = game.world().createObject(name);
        o.transform().setPosition(centre);
        o.addComponent<host::BoxCollider>().setSize(size);
    }
    WeaponLauncher& current() { return *tank->weapon->GetCurrentWeapon(); }
    // The distance of a point from the launcher's line of fire.
    static float offLine(const WeaponLauncher& gun, host::Vec3 p) {
        const host::Vec3 origin =
            gun.MissileOuter.empty() ? gun.transform()->position() : gun.MissileOuter[0]->position();
        const host::Vec3 d = gun.transform()->forward();
        return glm::length(glm::cross(p - origin, d));
    }
    // Where the drawn crosshair's centre lies in the main camera's screen px (y up).
    static host::Vec2 drawnAt(const WeaponLauncher& gun) {
        host::Vec2 c;
        EXPECT_TRUE(gun.crosshairCentre(c));
        return {c.x, 480.0f - c.y};
    }

    game_test::CleanRun run;
    GameWorld game{{.seed = 5,
                    .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-weapons-tests",
                    .drawWithoutWindow = true}};
    Tank* tank = nullptr;
};

TEST_F(CrosshairTest, FromTheFirstFrameItMarksWhereEachGunsLineMeetsTheWall) {
    box("Wall", {0, 5, kWallZ + 0.5f}, {60, 10, 1});
    for (int weapon : {0, 1}) {
        SCOPED_TRACE(weapon);
        tank->weapon->SwitchWeapon(weapon);
        game.run(1, kFrame);
        WeaponLauncher& gun = current();
        ASSERT_TRUE(gun.aimInRange());
        EXPECT_NEAR(gun.aimPoint().z, kWallZ, 0.05f);  // the wall's face, not the camera's centre
        EXPECT_LT(offLine(gun, gun.aimPoint()), 1e-3f);
        const host::Vec3 expected = host::Camera::main()->worldToScreenPoint(gun.aimPoint());
        const host::Vec2 at = drawnAt(gun);
        EXPECT_NEAR(at.x, expected.x, 1.0f);
        EXPECT_NEAR(at.y, expected.y, 1.0f);
        // The other gun draws nothing: one crosshair on screen.
        host::Vec2 unused;
        EXPECT_FALSE(tank->weapon->WeaponLists[static_cast<size_t>(1 - weapon)]->crosshairCentre(unused));
    }
}

TEST_F(CrosshairTest, BeyondTheReachItMarksTheReachsEndAndTurnsGrey) {
    game.run(1, kFrame);  // nothing ahead but sky
    WeaponLauncher& gun = current();
    EXPECT_FALSE(gun.aimInRange());
    EXPECT_NEAR(glm::length(gun.aimPoint() - gun.transform()->position()), gun.reach(), 0.5f);
    EXPECT_LT(gun.crossHairColor.a, 1.0f);
    EXPECT_EQ(gun.crossHairColor.r, gun.crossHairColor.g);  // grey, not white or red
    host::Vec2 c;
    EXPECT_TRUE(gun.crosshairCentre(c));
}

}  // namespace
