// The player options of the battle's settings popup, pressed in the HUD as the battle loads it:
// each press is stored, reads back from the store, and takes effect at once.
#include <gtest/gtest.h>

#include "game/cameras/CameraWorld.h"
#include "host/content/Instantiate.h"
#include "host/core/SceneObject.h"
#include "host/platform/Preferences.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "hud/SideTint.h"
#include "settings/PlayerOptionsPanel.h"
#include "state/PlayerOptions.h"
#include "state/SidePalette.h"

namespace {

using Quorvan::PlayerOptions;

class PlayerOptionsTest : public cameras_test::CameraWorld {
protected:
    // A failed ASSERT leaves only this function, but gtest then skips the test body, so the tests
    // can use hud and panel without null checks. One frame runs before the popup is looked up and
    // used.
    void SetUp() override {
        hud = host::instantiate(host::TemplateRef{"HUD/BattleHUD"}, host::Vec3(0.0f), host::math::identity());
        ASSERT_NE(hud, nullptr);
        frames(1);
        host::SceneObject* popup = hud->findChild("PausePopup/Panel/Rows/PlayerOptions");
        ASSERT_NE(popup, nullptr);
        panel = popup->getComponent<PlayerOptionsPanel>();
        ASSERT_NE(panel, nullptr);
    }
    // The player scale is static, so the size left by one test would carry over to the canvases of
    // the next one in the process.
    void TearDown() override { host::CanvasScaler::setPlayerScale(1.0f); }

    host::SceneObject* hud = nullptr;
    PlayerOptionsPanel* panel = nullptr;
};

TEST_F(PlayerOptionsTest, UiSizeStepsByTenWithinItsRangeAndScalesTheCanvases) {
    EXPECT_EQ(PlayerOptions::uiScale(), 100);
    struct Press {
        bool larger;
        int times;
        int percent;
    };
    // Traced from 100: three up give 130, four more would give 170 but stop at 150, nine down
    // would give 60 but stop at 80, and two up return to 100. Each row starts where the one before
    // ended, so their order matters.
    const Press presses[] = {{true, 3, 130}, {true, 4, 150}, {false, 9, 80}, {true, 2, 100}};
    for (const Press& p : presses) {
        for (int i = 0; i < p.times; ++i) {
            if (p.larger) {
                panel->UiLarger();
            } else {
                panel->UiSmaller();
            }
        }
        EXPECT_EQ(PlayerOptions::uiScale(), p.percent);
        // Read past PlayerOptions, with a fallback of 0 that matches no row, so a press that
        // stored nothing fails here.
        EXPECT_EQ(host::Preferences::instance().getInt(PlayerOptions::kUiScaleKey, 0), p.percent) << "stored";
        EXPECT_FLOAT_EQ(host::CanvasScaler::playerScale(), p.percent / 100.0f) << "applied";
        EXPECT_EQ(panel->uiScaleText->text(), std::to_string(p.percent) + " %");
    }
}

TEST_F(PlayerOptionsTest, ColourBlindColoursRetintTheUnitIcons) {
    const host::Color red = Quorvan::SidePalette::enemy();
    host::SceneObject* row = hud->findChild("Controls/Top/Enemies/Icons");
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->transform().children().empty()) << "the enemies' icons are made at the start";
    // The same glyph is kept through the toggle, so the live icon has to be recoloured; making a
    // new one would not pass.
    auto* glyph = row->transform().children().front()->sceneObject()->getComponent<host::Text>();
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->text(), "\u25b2") << "a shape as well as a colour";
    EXPECT_EQ(glyph->color, red);
    panel->ToggleColourBlind();
    // The icons get a frame to pick up the new palette.
    frames(1);
    EXPECT_TRUE(PlayerOptions::colourBlind());
    EXPECT_NE(Quorvan::SidePalette::enemy(), red);
    EXPECT_EQ(glyph->color, Quorvan::SidePalette::enemy());
    panel->ToggleColourBlind();
    EXPECT_FALSE(PlayerOptions::colourBlind());
}

TEST_F(PlayerOptionsTest, CameraShakeScalesTheChaseCameraShake) {
    TankCamera& camera = makeChaseCamera();
    struct Case {
        PlayerOptions::Shake stored;
        float factor;
    };
    const Case cases[] = {
        {PlayerOptions::Shake::Off, 0.0f}, {PlayerOptions::Shake::Half, 0.5f}, {PlayerOptions::Shake::Full, 1.0f}};
    for (const Case& c : cases) {
        switch (c.stored) {
            case PlayerOptions::Shake::Off:
                panel->ShakeOff();
                break;
            case PlayerOptions::Shake::Half:
                panel->ShakeHalf();
                break;
            case PlayerOptions::Shake::Full:
                panel->ShakeFull();
                break;
        }
        EXPECT_EQ(PlayerOptions::cameraShake(), c.stored);
        // The push is one unit up, so the expected y is just minus the option's factor. It must be
        // the latest push alone: if pushes added up, the three cases would read 0, 0.5 and 1.5
        // instead of 0, 0.5 and 1.
        camera.Shake({0, 1, 0}, camera.transform()->position());
        EXPECT_FLOAT_EQ(-camera.forcePower.y, c.factor);
    }
}

TEST_F(PlayerOptionsTest, FrameRateAimAndHandAreStoredAndShown) {
    host::SceneObject* readout = hud->findChild("Controls/Fps");
    ASSERT_NE(readout, nullptr);
    EXPECT_FALSE(readout->activeSelf()) << "off by default";
    panel->ToggleFrameRate();
    EXPECT_TRUE(PlayerOptions::showFrameRate());
    // No frame runs between the press and this check, so the toggle itself must switch the readout
    // on.
    EXPECT_TRUE(readout->activeSelf());
    EXPECT_TRUE(panel->frameRateMark->enabled());

    panel->AimFollowFinger();
    EXPECT_EQ(PlayerOptions::aimMode(false), PlayerOptions::AimMode::FollowFinger);
    EXPECT_TRUE(panel->aimMarks[1]->enabled());
    EXPECT_FALSE(panel->aimMarks[0]->enabled());
    panel->AimStick();
    EXPECT_EQ(PlayerOptions::aimMode(true), PlayerOptions::AimMode::Stick)
        << "the stored choice beats the mouse default";

    panel->ToggleLeftHanded();
    EXPECT_TRUE(PlayerOptions::leftHanded());
    // The fallback is 0, so reading 1 shows that the choice was really written.
    EXPECT_EQ(host::Preferences::instance().getInt(PlayerOptions::kLeftHandedKey, 0), 1);
}

}  // namespace
