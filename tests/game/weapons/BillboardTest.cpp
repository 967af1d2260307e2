#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "WeaponsWorld.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "host/ui/Canvas.h"
#include "weapons/Billboard.h"

namespace {

using BillboardTest = weapons_test::WeaponsWorld;

// A bar over a tank turned away from the camera still has its right to the screen's right, so
// its text is not mirrored, and follows the camera as it circles the tank.
TEST_F(BillboardTest, BarOverATankTurnedAwayTakesTheCamerasRotation) {
    game.render().setDrawing(true);  // a bar only turns for someone watching
    host::SceneObject& camObject = world().createObject("Camera");
    camObject.setTag("MainCamera");
    camObject.addComponent<host::Camera>();
    host::SceneObject& tank = world().createObject("Tank");
    tank.transform().setEulerAngles({0, 180, 0});
    host::SceneObject& bar = world().createObject("HealthBar", &tank.transform());
    bar.addComponent<ZelkWeaponSystem::Billboard>();
    for (float yaw : {30.0f, 200.0f}) {
        camObject.transform().setEulerAngles({10, yaw, 0});
        frames(1);
        const host::Quat cam = camObject.transform().rotation();
        const host::Quat own = bar.transform().rotation();
        EXPECT_NEAR(glm::dot(own * host::math::kRight, cam * host::math::kRight), 1.0f, 1e-4f) << yaw;
        EXPECT_NEAR(glm::dot(own * host::math::kForward, cam * host::math::kForward), 1.0f, 1e-4f) << yaw;
    }
}

// A bar the camera comes within a few metres of is hidden, and shows again farther off; a
// canvas someone else switched off stays off.
TEST_F(BillboardTest, BarNearTheCameraIsHiddenAndShowsAgainFartherOff) {
    game.render().setDrawing(true);
    host::SceneObject& camObject = world().createObject("Camera");
    camObject.setTag("MainCamera");
    camObject.addComponent<host::Camera>();
    host::SceneObject& bar = world().createObject("HealthBar");
    auto& canvas = bar.addComponent<host::Canvas>();
    bar.addComponent<ZelkWeaponSystem::Billboard>().hideNearerThan = 6;
    const std::pair<float, bool> steps[] = {{20, true}, {3, false}, {5.9f, false}, {6.5f, true}};
    for (const auto& [distance, shown] : steps) {
        camObject.transform().setPosition({0, 0, -distance});
        frames(1);
        EXPECT_EQ(canvas.enabled(), shown) << distance;
    }
    canvas.setEnabled(false);
    camObject.transform().setPosition({0, 0, -30});
    frames(1);
    EXPECT_FALSE(canvas.enabled());
}

}  // namespace
