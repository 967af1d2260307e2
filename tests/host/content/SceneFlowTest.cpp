/*
 * Tests the timing of scene loads that are spread over frames. An asynchronous load does a
 * budgeted amount of work in each tick while the old scene keeps running, then swaps the scenes at
 * a frame boundary. Its handle reports progress and ends as done, failed or cancelled. Refs to
 * objects of the old scene serve as witnesses, as they turn empty when those objects are
 * destroyed.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace contenttest {
namespace {

using host::Ref;
using host::SceneObject;

TEST(ContentSceneFlow, AsynchronousLoadRisesToOneAndSwapsAtAFrameBoundary) {
    ContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("Base"));
    w.world.tick(0.02f);
    const Ref<SceneObject> keeper(w.world.find("Keeper"));
    SceneObject& persistent = w.world.createObject("RunWide");
    // Marked persistent, this object must outlive the swap that destroys Keeper.
    persistent.setPersistent(true);
    const Ref<SceneObject> runWide(persistent);

    w.scenes.setAsyncBudget(2);
    const host::AsyncLoad load = w.scenes.loadSceneAsync("Field");
    EXPECT_FLOAT_EQ(load.progress(), 0.0f);
    std::vector<float> seen;
    int frames = 0;
    // The cap turns a load that never finishes into a failed assertion below instead of a hung
    // test.
    while (!load.isDone() && frames < 100) {
        // Cleared before each tick, so after the loop the list holds the hooks of the swap frame
        // alone.
        events().clear();
        w.world.tick(0.02f);
        ++frames;
        seen.push_back(load.progress());
        if (!load.isDone()) {
            // Until the swap the old scene runs whole and nothing of the new one exists.
            EXPECT_TRUE(keeper);
            EXPECT_EQ(w.scenes.activeSceneName(), "Base");
            EXPECT_EQ(w.world.find("Spawner"), nullptr);
        }
    }
    ASSERT_TRUE(load.isDone());
    EXPECT_GT(frames, 3);  // spread over frames at 2 units each
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Rules out a bar that stays at 0 and then jumps straight to 1.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);

    // The swap frame: the old scene is destroyed before the new one is created, and the new
    // objects start and update in that same frame.
    const std::vector<std::string> expected = {"Keeper.OnDestroy", "TankA.OnCreate", "TankA.OnEnable"};
    // Guards the range begin() + 3 in the next check, which must not run past the end of a shorter
    // list.
    ASSERT_GE(events().size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events().begin(), events().begin() + 3), expected);
    EXPECT_NE(std::find(events().begin(), events().end(), "Spawner.OnUpdate"), events().end());
    // The old scene gets no last update in the frame that replaces it.
    EXPECT_EQ(std::find(events().begin(), events().end(), "Keeper.OnUpdate"), events().end());

    EXPECT_FALSE(keeper);
    EXPECT_TRUE(runWide);
    EXPECT_EQ(w.scenes.activeSceneName(), "Field");
    const Probe* spawner = w.world.find("Spawner")->getComponent<Probe>();
    EXPECT_EQ(spawner->target.get(), w.world.find("TankA"));
    EXPECT_EQ(spawner->partner.get(), w.world.find("TankB")->getComponent<Probe>());
}

TEST(ContentSceneFlow, AsynchronousProgressNeverFallsBack) {
    // Children and templates found while reading grow the work left; the bar must not jump back.
    for (const char* scene : {"Squad", "Field", "Nested", "AllFields"}) {
        // Small budgets stop the reader at many different points, so newly found work turns up in
        // the middle of a frame as well as at its end.
        for (int budget : {1, 2, 3}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(budget) + " a frame");
            ContentWorld w;
            w.scenes.setAsyncBudget(budget);
            const host::AsyncLoad load = w.scenes.loadSceneAsync(scene);
            // The value before the first tick is kept too, since a drop from it would also be a
            // step back.
            std::vector<float> seen{load.progress()};
            // A failed load ends the loop as well, and the assertion after it then reports the
            // failure at once.
            for (int frames = 0; !load.isDone() && !load.failed() && frames < 200; ++frames) {
                w.world.tick(0.02f);
                seen.push_back(load.progress());
            }
            ASSERT_TRUE(load.isDone());
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
            EXPECT_FLOAT_EQ(seen.back(), 1.0f);
        }
    }
}

TEST(ContentSceneFlow, BadAsynchronousLoadFailsAndTheSceneRuns) {
    ContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("Base"));
    w.world.tick(0.02f);
    const Ref<SceneObject> keeper(w.world.find("Keeper"));
    w.scenes.setAsyncBudget(1);
    const host::AsyncLoad load = w.scenes.loadSceneAsync("bad/DanglingReference");
    // A fixed number of ticks instead of a loop on the handle, so the old scene is also seen to
    // run on after the failure.
    for (int i = 0; i < 20; ++i) w.world.tick(0.02f);
    EXPECT_TRUE(load.failed());
    // Failed and done are separate ends; code that waits for isDone() alone would wait forever
    // here.
    EXPECT_FALSE(load.isDone());
    ASSERT_NE(load.error(), nullptr);
    EXPECT_EQ(load.error()->pointer, "/objects/0/components/0/fields/target");
    EXPECT_TRUE(keeper);
    EXPECT_EQ(w.scenes.activeSceneName(), "Base");
}

TEST(ContentSceneFlow, LaterLoadCancelsTheOneInFlightAndRestartReloads) {
    ContentWorld w;
    w.scenes.setAsyncBudget(1);
    const host::AsyncLoad first = w.scenes.loadSceneAsync("Field");
    // One tick at one unit leaves Field unfinished, so the next load really does meet one in
    // flight.
    w.world.tick(0.02f);
    ASSERT_TRUE(w.scenes.loadScene("Base"));
    w.world.tick(0.02f);
    EXPECT_TRUE(first.cancelled());
    EXPECT_EQ(w.scenes.activeSceneName(), "Base");
    // Enough further frames for a cancelled load that was secretly still running to finish and
    // swap in its scene.
    for (int i = 0; i < 30; ++i) w.world.tick(0.02f);
    EXPECT_EQ(w.scenes.activeSceneName(), "Base");
    EXPECT_EQ(w.world.find("Spawner"), nullptr);

    // Loading the active scene by its name rebuilds it from the file.
    const Ref<SceneObject> oldKeeper(w.world.find("Keeper"));
    const host::AsyncLoad again = w.scenes.loadSceneAsync(w.scenes.activeSceneName());
    for (int i = 0; i < 30 && !again.isDone(); ++i) w.world.tick(0.02f);
    EXPECT_TRUE(again.isDone());
    EXPECT_FALSE(oldKeeper);
    EXPECT_NE(w.world.find("Keeper"), nullptr);
}

}  // namespace
}  // namespace contenttest
