/*
 * Runs the battle screen's widgets in a bare world, without a scene or the HUD template, and
 * checks the clock, the tank icons and the speed readout. The fixture builds the widgets on an
 * inactive object; a test then sets their fields and the shared GameControl counts, switches the
 * object on and ticks the world by hand. Results are read from the widgets, from GameControl and
 * from the events sent to Analytics. The widgets' own fields are filled before the object is
 * switched on, because the first tick after that already uses them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RegisterGameTypes.h"
#include "app/RegisterHostTypes.h"
#include "battle/GameManager.h"
#include "game/GameTestSupport.h"
#include "host/content/ComponentRegistry.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "hud/ScreenUIAdriputes.h"
#include "state/GameSettings.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {

// Twenty of these steps make one game second, which is what clock() counts on.
constexpr float kFrame = 0.05f;  // s

// The battle screen's widgets over a battle whose rules only listen for the time-out.
class ScreenWidgetsTest : public ::testing::Test {
protected:
    ScreenWidgetsTest() {
        host::ComponentRegistry registry;
        registerHostTypes(registry);
        registerGameTypes(registry);
        rules = &world.createObject("GameManager").addComponent<GameManager>();
        ui = &world.createObject("UI");
        // Kept inactive while the fields are filled, so that no tick sees the widgets half set up;
        // each test switches it on when its own values are in place.
        ui->setActive(false);
        widgets = &ui->addComponent<ScreenUIAdriputes>();
        widgets->timerText = &text("Clock");
        widgets->Speedtext = &text("Speed");
        widgets->teammatesCount = &text("Teammates");
        widgets->enemiesCount = &text("Enemies");
        for (int i = 0; i < 2; ++i) {
            // Index 0 is km/h and index 1 is mph, the order in which the speed test reads the unit
            // marks.
            host::SceneObject& b = world.createObject(i == 0 ? "Kmh" : "Mph", &ui->transform());
            b.addComponent<host::Image>();
            widgets->UnitButtons[i] = &b.addComponent<host::Button>();
        }
    }

    host::Text& text(const char* name) { return world.createObject(name, &ui->transform()).addComponent<host::Text>(); }

    // Makes an empty row and an icon template and hands both to the widgets through the two
    // reference parameters. The widgets then fill the row with one icon per tank.
    host::SceneObject& row(const char* name, const char* icon, host::Ref<host::SceneObject>& templateField,
                           host::Ref<host::Transform>& parentField) {
        host::SceneObject& r = world.createObject(name, &ui->transform());
        host::SceneObject& t = world.createObject(icon, &ui->transform());
        t.addComponent<host::RectTransform>();
        // The template itself stays dark, so the icons made from it have to be switched on to pass
        // the activeSelf checks.
        t.setActive(false);
        templateField = &t;
        parentField = &r.transform();
        return r;
    }

    // Sets the timer before activation and runs exactly one tick, so a test can look at the state
    // between the first tick and the first full second.
    void start(float seconds) {
        widgets->setActiveTimer = true;
        widgets->timerValue = seconds;
        ui->setActive(true);
        world.tick(kFrame);  // the first tick runs before the first frame's end
    }

    // The clock text after each of the next `ticks` game seconds.
    std::vector<std::string> clock(int ticks) {
        std::vector<std::string> shown;
        for (int i = 0; i < ticks; ++i) {
            // 20 frames of 0.05 s are one second at time scale 1; at time scale 0 the same frames
            // pass without moving the clock.
            for (int f = 0; f < 20; ++f) world.tick(kFrame);
            shown.push_back(widgets->timerText->text());
        }
        return shown;
    }

    std::vector<std::string> events() const { return host::Analytics::instance().sentEvents(); }

    // Declared before the world, so the clean state is set up before the world is built and
    // outlives it.
    game_test::CleanRun run;
    host::World world{6};
    GameControl& game = GameControl::Instance();
    GameManager* rules = nullptr;
    host::SceneObject* ui = nullptr;
    ScreenUIAdriputes* widgets = nullptr;
};

TEST_F(ScreenWidgetsTest, ThreeMinutesSplitOnTheFirstTickAndRollOverSilently) {
    start(180);
    // With a minute or more left, the first tick only splits the time: 180 s become 2 minutes and
    // 59 s, and nothing is shown until the next second.
    EXPECT_EQ(widgets->timerText->text(), "");
    EXPECT_EQ(widgets->minut, 2);
    EXPECT_EQ(widgets->timerValue, 59.0f);
    EXPECT_EQ(clock(1), std::vector<std::string>{"02:58"});
    // From 02:58, 56 more seconds bring the clock to 02:02.
    clock(56);
    // 02:01, then the minute rolls over without a display, then 01:59.
    EXPECT_EQ(clock(3), (std::vector<std::string>{"02:01", "02:01", "01:59"}));
    EXPECT_EQ(game.currentGameTimerValue, "01:59");
    EXPECT_TRUE(events().empty());
}

TEST_F(ScreenWidgetsTest, LastSecondsEndTheBattleAndABoughtMinuteResumes) {
    start(3);
    // Below a minute there is nothing to split, so the first tick already counts 3 down to 2 and
    // shows it.
    EXPECT_EQ(widgets->timerText->text(), "00:02");
    EXPECT_EQ(clock(2), (std::vector<std::string>{"00:01", "00:00"}));
    EXPECT_EQ(events(), std::vector<std::string>{"android_time_end_battle_Easy"});
    EXPECT_EQ(host::Time::timeScale(), 0.0f);
    EXPECT_EQ(clock(3), (std::vector<std::string>{"00:00", "00:00", "00:00"}));  // frozen

    // The added 60 s are taken up once time runs again: one second later the clock shows 00:59 and
    // the field is back at 0, so the minute cannot be added twice.
    game.addBattleTimer = 60;
    host::Time::setTimeScale(1);
    EXPECT_EQ(clock(1), std::vector<std::string>{"00:59"});
    EXPECT_EQ(game.addBattleTimer, 0);
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(ScreenWidgetsTest, EnemyIconsGoDarkFromTheEndOfTheRow) {
    game.enemyCount = 4;
    game.playerCount = 2;
    row("TeammateRow", "TeammateIcon", widgets->TeammatesImage, widgets->teammatesParentPanelTransform);
    row("EnemyRow", "EnemyIcon", widgets->enemysImage, widgets->enemysParentPanelTransform);
    widgets->TankUiImagesCaunt = true;
    ui->setActive(true);
    world.tick(kFrame);
    ASSERT_EQ(widgets->Enemys.size(), 4u);
    ASSERT_EQ(widgets->Teammates.size(), 2u);
    // The text reads one more than playerCount, 3 for 2, while the row holds only two icons.
    EXPECT_EQ(widgets->teammatesCount->text(), "3");

    // No tanks exist here, so the counts are written straight into the shared state. With 3 of 4
    // enemies left, icons 0 to 2 stay lit and icon 3 goes dark.
    game.currentEnemyCount = 3;
    game.currentTeammatesCount = 2;
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(widgets->enemiesCount->text(), "3");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(widgets->Enemys[i]->activeSelf()) << i;
    EXPECT_FALSE(widgets->Enemys[3]->activeSelf());
    EXPECT_TRUE(widgets->Teammates[1]->activeSelf());
    EXPECT_FALSE(widgets->wait);  // no player yet: nothing to switch off
}

TEST_F(ScreenWidgetsTest, PlayerIconGoesDarkOnceAfterThePlayerIsLost) {
    game.playerCount = 2;
    row("TeammateRow", "TeammateIcon", widgets->TeammatesImage, widgets->teammatesParentPanelTransform);
    widgets->TankUiImagesCaunt = true;
    game.currentTeammatesCount = 2;
    ui->setActive(true);
    host::SceneObject& tank = world.createObject("Player");
    tank.addComponent<Tank>();
    tank.addComponent<TankPlayer>();
    // Half a second for the widgets to find the player; the loss can only be noticed after that.
    // currentTeammatesCount stays at 2 throughout, so the later drop from 3 to 2 comes from the
    // lost player alone.
    for (int i = 0; i < 10; ++i) world.tick(kFrame);
    EXPECT_EQ(widgets->teammatesCount->text(), "3");
    world.destroy(tank);
    for (int i = 0; i < 10; ++i) world.tick(kFrame);
    EXPECT_TRUE(widgets->wait);
    EXPECT_EQ(widgets->teammatesCount->text(), "2");
    EXPECT_FALSE(widgets->Teammates[0]->activeSelf());
}

TEST_F(ScreenWidgetsTest, AStandingTankFarFromTheOriginReadsZeroFromTheFirstReading) {
    widgets->TankUiImagesCaunt = true;
    game.currentEnemyCount = 1;
    ui->setActive(true);
    host::SceneObject& tank = world.createObject("Player");
    // A first reading measured from the origin would take these 112 m as travel: 112 x 2.68 is
    // about 300 mph.
    tank.transform().setPosition({0, 0, -112});
    tank.addComponent<Tank>();
    tank.addComponent<TankPlayer>();
    for (int i = 0; i < 30; ++i) {
        world.tick(kFrame);
        // The text is empty until the first reading, so those frames are skipped; the check after
        // the loop makes sure that a reading did come.
        if (!widgets->Speedtext->text().empty()) {
            EXPECT_EQ(widgets->Speedtext->text(), "0 mph") << "frame " << i;
        }
    }
    EXPECT_EQ(widgets->Speedtext->text(), "0 mph");
}

TEST_F(ScreenWidgetsTest, MphReadsOnePointSixTimesLessThanKmh) {
    widgets->TankUiImagesCaunt = true;
    game.currentEnemyCount = 1;
    ui->setActive(true);
    host::SceneObject& tank = world.createObject("Player");
    tank.addComponent<Tank>();
    tank.addComponent<TankPlayer>();
    // 2 m per 0.1 s: each reading spans 0.2 s, 4 m.
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Moved before the tick, so each frame sees the tank 1 m further on.
            tank.transform().setPosition(tank.transform().position() + host::Vec3(0, 0, 1));
            world.tick(kFrame);
        }
    };
    widgets->SpeedMeter(true);
    EXPECT_TRUE(Quorvan::GameSettings::instance()->speedUnit());
    EXPECT_TRUE(widgets->UnitButtons[0]->getComponent<host::Image>()->enabled());
    EXPECT_FALSE(widgets->UnitButtons[1]->getComponent<host::Image>()->enabled());
    drive(12);
    EXPECT_EQ(widgets->Speedtext->text(), "17 km/h");  // 4 m x 2.68 x 1.6 = 17.15
    widgets->SpeedMeter(false);
    drive(8);
    // 10.72 shows as 11 and 17.15 as 17, so the readout rounds to the nearest whole number instead
    // of cutting off.
    EXPECT_EQ(widgets->Speedtext->text(), "11 mph");  // 4 m x 2.68 = 10.72
    EXPECT_FALSE(Quorvan::GameSettings::instance()->speedUnit());
    EXPECT_TRUE(widgets->UnitButtons[1]->getComponent<host::Image>()->enabled());
}

}  // namespace
