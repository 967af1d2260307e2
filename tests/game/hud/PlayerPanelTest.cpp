/*
 * Runs the player panel and the HUD against a hand-built tank and checks what they display. A test
 * changes the tank's health, reload state or current weapon, advances the world by some 0.02 s
 * frames, and then reads the slider, text, gauges or marks. The widgets are made in the fixture
 * and the tank later by placeTank, so they have to find the player by themselves; a few frames
 * must therefore pass before the first check.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "control/Player_controller.h"
#include "game/GameTestSupport.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "hud/TankHUD.h"
#include "hud/UiConnectPlayers.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {

constexpr float kFrame = 0.02f;  // s

// The game's world with the player panel and the HUD over a hand-built player tank with two
// launchers that stand still (their reload state is set by hand).
class PlayerPanelTest : public ::testing::Test {
protected:
    PlayerPanelTest() {
        host::SceneObject& ui = world().createObject("UI");
        panel = &ui.addComponent<UiConnectPlayers>();
        panel->HealthSlider = &world().createObject("Health", &ui.transform()).addComponent<host::Slider>();
        panel->HpSliderText = &world().createObject("HealthText", &ui.transform()).addComponent<host::Text>();
        hud = &ui.addComponent<TankHUD>();
        for (int i = 0; i < 2; ++i) {
            // Gauge i belongs to hud->weapon[i], so there are as many gauges as launchers on the
            // tank.
            hud->ShotReolading.emplace_back(
                &world().createObject("Gauge", &ui.transform()).addComponent<host::Image>());
        }
    }

    host::World& world() { return game.world(); }
    void frames(int n) { game.run(n, kFrame); }

    // The tank is built while inactive and switched on last, so its components wake with both
    // launchers already in place. Health is set after that and becomes the maximum the bar shows
    // once frames have run.
    Tank& placeTank(int health) {
        host::SceneObject& tankObject = world().createObject("Player");
        tankObject.setActive(false);
        Tank& tank = tankObject.addComponent<Tank>();
        tankObject.addComponent<ZelkWeaponSystem::WeaponController>();
        for (int i = 0; i < 2; ++i) {
            host::SceneObject& gun = world().createObject(i == 0 ? "MG" : "Gun", &tankObject.transform());
            gun.addComponent<ZelkWeaponSystem::WeaponLauncher>().setEnabled(false);
        }
        tankObject.addComponent<TankPlayer>();
        tankObject.addComponent<Player_controller>();
        tankObject.setActive(true);
        tank.HP = health;
        return tank;
    }

    // Declared before the world, so it is constructed first and destroyed last.
    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-hud-tests"}};
    UiConnectPlayers* panel = nullptr;
    TankHUD* hud = nullptr;
};

TEST_F(PlayerPanelTest, AHitShowsAtOnceAndTheBarSettlesExactlyOnTheHealth) {
    Tank& tank = placeTank(100);
    frames(3);
    ASSERT_EQ(panel->HealthSlider->maxValue(), 100.0f);
    EXPECT_EQ(panel->HealthSlider->value(), 100.0f);
    tank.HP = 75;
    // Six frames are 0.12 s, just past one refresh. The text already has the new health while the
    // slider lags behind it.
    frames(6);  // the next 0.1 s refresh
    EXPECT_EQ(panel->HpSliderText->text(), "75/100");
    EXPECT_GT(panel->HealthSlider->value(), 75.0f);  // the bar is still sliding
    frames(150);
    EXPECT_EQ(panel->HealthSlider->value(), 75.0f);
    // A tank almost empty: the designed ease alone would crawl; the bar still arrives.
    tank.HP = 3;
    // 400 frames are 8 s. The comparison is exact, so the bar has to land on 3 and not merely come
    // close.
    frames(400);
    EXPECT_EQ(panel->HealthSlider->value(), 3.0f);
    EXPECT_EQ(panel->HpSliderText->text(), "3/100");
}

TEST_F(PlayerPanelTest, TheDestroyedTankLeavesAnEmptyBar) {
    Tank& tank = placeTank(100);
    frames(3);
    // Health below zero must read as 0, not as -40, and the maximum of 100 must outlive the tank
    // it came from.
    tank.HP = -40;
    world().destroy(*tank.sceneObject());
    frames(10);
    EXPECT_EQ(panel->HealthSlider->value(), 0.0f);
    EXPECT_EQ(panel->HpSliderText->text(), "0/100");
}

TEST_F(PlayerPanelTest, EachGaugeFollowsItsOwnWeaponsReload) {
    Tank& tank = placeTank(100);
    frames(3);
    ASSERT_EQ(hud->weapon.size(), 2u);
    auto& gun = *hud->weapon[1];
    gun.Reloading = true;
    // 0.625 is 62.5 hundredths, a tie that goes to the even 62; rounding half up would show 0.63.
    gun.ReloadingProcess = 0.625f;
    frames(1);
    EXPECT_FLOAT_EQ(hud->ShotReolading[1]->fillAmount(), 0.62f);  // two decimals, half to even
    EXPECT_EQ(hud->ShotReolading[0]->fillAmount(), 0.0f);
    // 0.08 shows as 0.072, nine tenths of it and no longer rounded to two decimals. At 0.04 the
    // same factor would leave 0.036, yet the gauge must read exactly 0.
    gun.ReloadingProcess = 0.08f;  // the last tenth drains faster
    frames(1);
    EXPECT_NEAR(hud->ShotReolading[1]->fillAmount(), 0.072f, 1e-6f);
    gun.ReloadingProcess = 0.04f;
    frames(1);
    EXPECT_EQ(hud->ShotReolading[1]->fillAmount(), 0.0f);
    (void)tank;
}

TEST_F(PlayerPanelTest, TheWeaponInUseIsMarkedHoweverItWasChosen) {
    host::SceneObject& mgMark = world().createObject("MgMark");
    host::SceneObject& gunMark = world().createObject("GunMark");
    panel->weaponMarks = {&mgMark, &gunMark};
    Tank& tank = placeTank(100);
    frames(3);
    auto& weapons = *tank.sceneObject()->getComponent<ZelkWeaponSystem::WeaponController>();
    ASSERT_EQ(weapons.CurrentWeapon, 0);
    EXPECT_TRUE(mgMark.activeSelf());
    EXPECT_FALSE(gunMark.activeSelf());

    // The panel is not told of this switch, so the marks can be right a frame later only if they
    // follow the controller's CurrentWeapon.
    weapons.SwitchWeapon(1);  // as the weapon key does, past the panel
    frames(1);
    EXPECT_FALSE(mgMark.activeSelf());
    EXPECT_TRUE(gunMark.activeSelf());
    panel->SwitchPlayerWeapon(0);  // the panel's button
    frames(1);
    EXPECT_TRUE(mgMark.activeSelf());
    EXPECT_FALSE(gunMark.activeSelf());
}

}  // namespace
