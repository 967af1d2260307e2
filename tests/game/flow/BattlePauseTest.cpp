/*
 * Loads a battle, lets it run, pauses it by a HUD command or by a lost window focus, and checks
 * that the world stands still and then moves again. The constructor brings the battle under way,
 * so a test starts with tanks already placed and a clock already showing. Small helpers read tank
 * positions, the clock text and the menu's visibility from the world. A test compares such
 * readings from before and after a stretch of frames, so each stretch must be long enough for an
 * unpaused battle to show a change.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "battle/HudCommands.h"
#include "flow/GamePauseSetting.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/Clock.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "hud/ScreenUIAdriputes.h"
#include "hud/TankHUD.h"
#include "settings/SoundEffects.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // s, exact in binary
constexpr int kSecond = 64;             // frames

// A real battle with computer tanks on both sides, paused the ways a player pauses it.
class BattlePauseTest : public ::testing::Test {
protected:
    // A failed load is recorded with EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    BattlePauseTest() {
        EXPECT_TRUE(game.scenes().loadScene("Battlefield")) << game.scenes().lastError().describe();
        run(3 * kSecond);
    }

    void run(int frames) { game.run(frames, kFrame); }

    // Positions come in the order in which findAll yields the tanks, and comparing two lists is
    // exact and depends on that order.
    std::vector<host::Vec3> computerTanks() const {
        std::vector<host::Vec3> at;
        for (const Tank* tank : world.findAll<Tank>()) {
            if (!tank->getComponent<TankPlayer>()) at.push_back(tank->transform()->position());
        }
        return at;
    }

    // A missing timer gives an empty string, so a caller must rule that out first, or two empty
    // readings would count as a clock that stood still.
    std::string clock() const {
        const ScreenUIAdriputes* timer = world.findFirst<ScreenUIAdriputes>();
        return timer && timer->timerText ? timer->timerText->text() : "";
    }

    bool menuOpen() const {
        const TankHUD* hud = world.findFirst<TankHUD>();
        return hud && hud->GameMenu && hud->GameMenu->activeSelf();
    }

    HudCommands& commands() const { return *world.findFirst<HudCommands>(); }

    // Members are built in this order and destroyed in reverse: the reference below needs the game
    // to exist, and the clean run encloses the game's whole life.
    game_test::CleanRun clean;
    GameWorld game{{.seed = 3, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-flow-tests"}};
    host::World& world = game.world();
};

TEST_F(BattlePauseTest, PauseButtonHoldsTimeClockAndComputerTanksUntilContinue) {
    ASSERT_NE(GameControl::Instance().tankPlayer(), nullptr);
    ASSERT_FALSE(computerTanks().empty());
    commands().Pause();  // the II button
    // The pause gets one frame to take hold before the readings are taken as the reference.
    run(1);
    const double time = host::Time::time();
    const std::string shown = clock();
    const std::vector<host::Vec3> tanks = computerTanks();
    ASSERT_FALSE(shown.empty());
    run(10 * kSecond);
    EXPECT_TRUE(menuOpen());
    EXPECT_TRUE(GameControl::Instance().gamePause);
    EXPECT_TRUE(SoundEffects::silenced());
    EXPECT_EQ(host::Time::time(), time);
    EXPECT_EQ(clock(), shown);
    EXPECT_EQ(computerTanks(), tanks);

    commands().Continue();
    run(2 * kSecond);
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(GameControl::Instance().gamePause);
    EXPECT_FALSE(SoundEffects::silenced());
    // Two seconds are 128 frames, and asking for 1.9 leaves room for about six frames that may
    // pass before time runs again.
    EXPECT_GT(host::Time::time(), time + 1.9);
    EXPECT_NE(clock(), shown);
    EXPECT_NE(computerTanks(), tanks);
}

TEST_F(BattlePauseTest, LosingTheFocusPausesAndEscapeContinues) {
    host::Input& input = *world.service<host::Input>();
    input.focusLostEvent();
    run(1);
    EXPECT_TRUE(GamePauseSetting::battlePaused());
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(host::Time::timeScale(), 0.0f);

    input.focusLostEvent();  // once more while paused: still one pause
    run(1);
    // A single press has to be enough to continue, which would fail if the two focus losses had
    // stacked up as two pauses.
    input.keyEvent(host::Key::Escape, true);
    run(1);
    input.keyEvent(host::Key::Escape, false);
    run(1);
    EXPECT_FALSE(GamePauseSetting::battlePaused());
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
}

}  // namespace
