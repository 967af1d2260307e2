/*
 * Drives the loading page in a small world and checks the fading sound, the progress bar and what
 * remains after a load succeeds or fails. The page starts hidden, and show() begins the fade,
 * after which ticks move both the fade and the load. The load handle and the global volume are
 * static state shared between tests, so the fixture clears the first on entry and resets the
 * second on exit. Two of the tests set the time scale to zero, because the page must keep working
 * while the game is frozen.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/RegisterGameTypes.h"
#include "flow/LoadingPage.h"
#include "flow/SceneLoader.h"
#include "game/GameTestSupport.h"
#include "host/audio/AudioSystem.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/ui/Slider.h"
#include "state/GameSettings.h"

namespace {

constexpr float kFrame = 1.0f / 60;  // s

class LoadingPageTest : public ::testing::Test {
protected:
    LoadingPageTest() {
        host::ComponentRegistry registry;
        registerGameTypes(registry);
        world.addService<host::SceneManager>(world);
        Quorvan::SceneLoader::async = {};
        host::SceneObject& o = world.createObject("Loading");
        // The object is switched off before the page is added, so the page is not active until a
        // test calls show().
        o.setActive(false);
        page = &o.addComponent<Quorvan::UI::LoadingPage>();
        page->tankSlider = &world.createObject("Bar", &o.transform()).addComponent<host::Slider>();
    }
    ~LoadingPageTest() override { host::AudioSystem::setGlobalVolume(1); }

    game_test::CleanRun run;
    host::World world{4};
    Quorvan::UI::LoadingPage* page = nullptr;
};

TEST_F(LoadingPageTest, VolumeFallsFifteenPercentAFrameThenToSilenceEvenWhenFrozen) {
    host::Time::setTimeScale(0);
    host::AudioSystem::setGlobalVolume(1);
    page->show();
    // The first step is expected from show() itself, before any tick, so the series starts at 0.85
    // and not at 1.
    float expected = 0.85f;
    int frames = 0;
    while (expected > 0.1f) {
        ASSERT_NEAR(host::AudioSystem::globalVolume(), expected, 1e-5f) << "frame " << frames;
        world.tick(kFrame);
        expected *= 0.85f;
        ++frames;
    }
    // After 14 ticks the volume is 0.85^15, about 0.087. That value is still heard for one frame,
    // and the tick after it brings exact silence.
    EXPECT_EQ(frames, 14);  // 0.85^15 is the first value at or below 0.1
    EXPECT_NEAR(host::AudioSystem::globalVolume(), expected, 1e-5f);
    world.tick(kFrame);
    EXPECT_EQ(host::AudioSystem::globalVolume(), 0.0f);
}

TEST_F(LoadingPageTest, BarFollowsTheLoadWhileFrozenAndTheStoredVolumeReturns) {
    Quorvan::GameSettings::instance()->audioVolume(0.7f);
    host::SceneManager::current()->setAsyncBudget(1);
    host::Time::setTimeScale(0);
    page->show();
    Quorvan::SceneLoader::loadSceneAsync("BattleRules");
    ASSERT_TRUE(Quorvan::SceneLoader::async);
    // These references turn false when their object is destroyed. The raw page pointer could not
    // tell, and the load destroys the page in the middle of the loop.
    const host::Ref<Quorvan::UI::LoadingPage> shown = page;
    const host::Ref<host::Slider> bar = page->tankSlider;
    std::vector<float> values;
    for (int i = 0; i < 200 && shown; ++i) {
        // Progress is read before the tick because the bar shows the value from the start of the
        // frame. Read afterwards, it would already be one step ahead of the bar.
        const float progress = Quorvan::SceneLoader::async.progress();  // the load moves on at the frame's end
        world.tick(kFrame);
        if (!shown) break;
        EXPECT_EQ(bar->value(), progress);
        values.push_back(bar->value());
    }
    EXPECT_FALSE(shown);  // gone with the old scene
    ASSERT_GE(values.size(), 3u);
    EXPECT_GT(values.back(), values.front());
    EXPECT_TRUE(Quorvan::SceneLoader::async.isDone());
    EXPECT_EQ(world.activeSceneName(), "BattleRules");
    EXPECT_FLOAT_EQ(host::AudioSystem::globalVolume(), 0.7f);
}

TEST_F(LoadingPageTest, AFailedLoadGivesTheRunningSceneBackWithItsSound) {
    Quorvan::GameSettings::instance()->audioVolume(0.6f);
    page->show();
    Quorvan::SceneLoader::loadSceneAsync("NoSuchBattlefield");
    for (int i = 0; i < 5; ++i) world.tick(kFrame);
    EXPECT_TRUE(Quorvan::SceneLoader::async.failed());
    // The running scene was not replaced, so the page still exists and the raw pointer may be
    // used; the page is only hidden.
    EXPECT_FALSE(page->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(host::AudioSystem::globalVolume(), 0.6f);
}

}  // namespace
