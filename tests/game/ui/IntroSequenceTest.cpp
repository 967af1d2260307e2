#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/Clock.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "ui/IntroControllerScript.h"

namespace {

using Quorvan::UI::Intro::IntroControllerScript;

// The packaged intro in the game's world, stepped 10 ms at a time.
class IntroSequenceTest : public ::testing::Test {
protected:
    IntroSequenceTest() {
        game.scenes().setAsyncBudget(100000);  // the menu reads in one frame once its load starts
        EXPECT_TRUE(game.scenes().loadScene("Intro")) << game.scenes().lastError().describe();
        game.run(1, kStep);
        intro = world.findFirst<IntroControllerScript>();
    }

    // Steps until the condition holds; the game time then, or -1 after 5 s.
    template <class F>
    double timeWhen(F condition) {
        for (int i = 0; i < 500; ++i) {
            if (condition()) return host::Time::time();
            game.run(1, kStep);
        }
        return -1;
    }

    static constexpr float kStep = 0.01f;  // s
    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-ui-tests"}};
    host::World& world = game.world();
    IntroControllerScript* intro = nullptr;
};

TEST_F(IntroSequenceTest, TheShotLandsWithTheLetterAndTheMenuLoadsAfterTwoAndAHalfSeconds) {
    ASSERT_NE(intro, nullptr);
    const double start = host::Time::time() - kStep;  // the sequence began in the loading frame
    const double hit = timeWhen([&] { return intro->crackImage && intro->crackImage->activeSelf(); }) - start;
    // 0.5 + 0.05 + 0.15 + 0.25 s to the explosion, then the 0.1 s flight of the letter.
    EXPECT_NEAR(hit, 1.05, 0.03);
    EXPECT_FALSE(intro->logoLetterImage->enabled());
    const double menu = timeWhen([&] { return game.scenes().activeSceneName() == "Menu"; }) - start;
    EXPECT_NEAR(menu, 2.55, 0.04);
}

TEST_F(IntroSequenceTest, EnablingTheIntroAgainStartsOver) {
    ASSERT_NE(intro, nullptr);
    game.run(80, kStep);
    intro->sceneObject()->setActive(false);
    intro->sceneObject()->setActive(true);
    game.run(1, kStep);
    EXPECT_FALSE(intro->tankImage->enabled());  // back in the first step, before anything shows
    EXPECT_EQ(game.scenes().activeSceneName(), "Intro");
}

}  // namespace
