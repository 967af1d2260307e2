// The battle HUD's ZOOM button, clicked in the HUD as the battle loads it: it switches the player
// between the chase view and the gun sight.
#include <gtest/gtest.h>

#include "control/Player_controller.h"
#include "game/cameras/CameraWorld.h"
#include "host/content/Instantiate.h"
#include "host/core/Math.h"
#include "host/ui/Button.h"

namespace {

class ZoomButtonTest : public cameras_test::CameraWorld {};

TEST_F(ZoomButtonTest, TheZoomButtonTogglesTheGunSight) {
    makeChaseCamera();
    Tank& tank = makePlayerTank();
    tank.sceneObject()->addComponent<Player_controller>();
    host::SceneObject* hud =
        host::instantiate(host::TemplateRef{"HUD/BattleHUD"}, host::Vec3(0.0f), host::math::identity());
    ASSERT_NE(hud, nullptr);
    frames(3);
    host::SceneObject* zoom = hud->findChild("Controls/Weapons/Zoom");
    ASSERT_NE(zoom, nullptr);
    ASSERT_EQ(host::Camera::main(), chaseCam);

    zoom->getComponent<host::Button>()->click();
    EXPECT_EQ(host::Camera::main(), nullptr);
    EXPECT_TRUE(sightCam->enabled());
    zoom->getComponent<host::Button>()->click();
    EXPECT_EQ(host::Camera::main(), chaseCam);
    EXPECT_FALSE(sightCam->enabled());
}

}  // namespace
