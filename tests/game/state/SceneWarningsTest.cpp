/*
 * Checks that a component lacking a scene piece warns about it once and not on every frame, and
 * that this is remembered per object, component and piece. The first test repeats a real
 * component's action over many frames, the second calls SceneWarnings directly.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "battle/GameAndPage.h"
#include "flow/GamePauseSetting.h"
#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/platform/LogCapture.h"
#include "hud/TankHUD.h"
#include "state/SceneWarnings.h"

namespace {

// A power of two, so it is exact as a float; 200 such frames make 3.125 s.
constexpr float kFrame = 1.0f / 64.0f;  // s

// A scene piece a component needs is missing: the component says so once, naming the object,
// itself and the piece, however often it finds it missing.
TEST(SceneWarningsTest, AMissingPieceWarnsOnceOverManyFrames) {
    struct Case {
        const char* object;
        // Adds the component once and hands back the action to repeat. The action refers to that
        // component, so it must not be called after the world is gone.
        std::function<std::function<void()>(host::SceneObject&)> setUp;  // the repeated action
        std::string warning;
    };
    const Case cases[] = {
        {"HUD",
         [](host::SceneObject& o) {
             TankHUD& hud = o.addComponent<TankHUD>();
             return std::function<void()>([&hud] { hud.ShowMenu(true); });
         },
         "HUD: TankHUD has no GameMenu"},
        {"PausePanel",
         [](host::SceneObject& o) {
             GamePauseSetting& pause = o.addComponent<GamePauseSetting>();
             return std::function<void()>([&pause] { pause.onPausePanel(); });
         },
         "PausePanel: GamePauseSetting has no gamePausePanel"},
        {"ResultPanel",
         [](host::SceneObject& o) {
             GameAndPage& panel = o.addComponent<GameAndPage>();
             return std::function<void()>([&panel] { panel.EarnedMoney(); });
         },
         "ResultPanel: GameAndPage has no MoneyText (nothing is credited)"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so each case has its own run, world and log, and the count of one
        // below is for that case alone.
        game_test::CleanRun run;
        host::World world{8};
        host::LogCapture log;
        const std::function<void()> act = c.setUp(world.createObject(c.object));
        for (int frame = 0; frame < 200; ++frame) {
            act();
            world.tick(kFrame);
        }
        EXPECT_EQ(log.texts(spdlog::level::warn), std::vector<std::string>{c.warning}) << c.object;
        EXPECT_EQ(SceneWarnings::count(), 1u) << c.object;
    }
}

TEST(SceneWarningsTest, EachObjectComponentAndPieceIsToldOnce) {
    game_test::CleanRun run;
    host::LogCapture log;
    EXPECT_TRUE(SceneWarnings::missing("A", "TankHUD", "GameMenu"));
    EXPECT_FALSE(SceneWarnings::missing("A", "TankHUD", "GameMenu"));
    EXPECT_TRUE(SceneWarnings::missing("B", "TankHUD", "GameMenu"));
    EXPECT_TRUE(SceneWarnings::missing("A", "TankHUD", "ScoreText"));
    // Four calls but three warnings: the second call repeats the first, which is also why it
    // returns false.
    EXPECT_EQ(log.count(spdlog::level::warn), 3u);
}

}  // namespace
