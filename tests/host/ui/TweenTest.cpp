/*
 * Checks tweens by ticking a world in known steps and comparing the target with the value worked
 * out for the elapsed time. Tweens are started through the runner in the world's services and move
 * only when the world ticks, so the number and length of the ticks decide each expected value.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/ui/Image.h"

using namespace host;
using uitest::UiTestWorld;
using Place = UiBuilder::Place;

namespace {

constexpr float kStep = 0.1f;  // s per frame in these tests

TEST(Tween, ValueAtHalfTimeAndOneCompletion) {
    UiTestWorld w;
    RectTransform& panel = UiBuilder::element(w.root(), "panel", Place::at({0, 0}, {0, 0}, {10, 10}));
    int completed = 0;
    Tween& t = w.services.tweens.anchoredPosition(panel, {200, -100}, 1.0f).onComplete([&] { ++completed; });
    // The id is kept for the questions asked after the tween has ended, when the reference should
    // no longer be used.
    TweenId id = t.id();
    for (int i = 0; i < 5; ++i) w.world.tick(kStep);
    EXPECT_NEAR(panel.anchoredPosition.x, 100, 1e-3f);
    EXPECT_NEAR(panel.anchoredPosition.y, -50, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(w.services.tweens.isActive(id));
    // Thirteen ticks in all make 1.3 s, well past the 1 s duration, so rounding in the summed
    // steps cannot matter and a second completion would be counted.
    for (int i = 0; i < 8; ++i) w.world.tick(kStep);
    EXPECT_EQ(panel.anchoredPosition, Vec2(200, -100));  // exactly the goal at the end
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(w.services.tweens.isActive(id));
    EXPECT_EQ(w.services.tweens.activeCount(), 0);
}

TEST(Tween, EaseDelaySnappingAndChaining) {
    UiTestWorld w;
    SceneObject& thing = w.world.createObject("thing");
    RectTransform& label = UiBuilder::element(w.root(), "label", Place::at({0, 0}, {0, 0}, {10, 10}));
    TweenRunner& tweens = w.services.tweens;

    tweens.scale(thing.transform(), Vec3(3), 1.0f).setEase(Ease::OutQuad).setDelay(0.5f);
    tweens.anchoredPosition(label, {7, 0}, 1.0f).setSnapping(true);
    w.world.tick(kStep);
    w.world.tick(kStep);
    w.world.tick(kStep);
    EXPECT_EQ(thing.transform().localScale(), Vec3(1));  // still waiting
    EXPECT_EQ(label.anchoredPosition.x, 2);              // 2.1 snapped
    w.world.tick(0.45f);                                 // 0.25 s past the delay: OutQuad(0.25) = 0.4375
    // OutQuad(0.25) is 1 - 0.75 * 0.75 = 0.4375, and the scale runs from 1 to 3, which gives
    // 1.875.
    EXPECT_NEAR(thing.transform().localScale().x, 1 + 2 * 0.4375f, 1e-4f);

    // A tween started from a completion callback starts where the first ended.
    RectTransform& box = UiBuilder::element(w.root(), "box", Place::at({0, 0}, {0, 0}, {10, 10}));
    // The second tween begins in the tick that ends the first but does not move in it, so the box
    // is still at (10, 0) after two ticks. The third tick covers half of its 0.2 s, hence y = 5.
    tweens.anchoredPosition(box, {10, 0}, 0.2f).onComplete([&] { tweens.anchoredPosition(box, {10, 10}, 0.2f); });
    w.world.tick(kStep);
    w.world.tick(kStep);
    EXPECT_EQ(box.anchoredPosition, Vec2(10, 0));
    w.world.tick(kStep);
    EXPECT_NEAR(box.anchoredPosition.y, 5, 1e-4f);
}

TEST(Tween, GameTimeOrRealTime) {
    UiTestWorld w;
    Image& image = UiBuilder::image(w.root(), "image", Place::fill(), Color(1, 1, 1, 0));
    SceneObject& thing = w.world.createObject("thing");
    w.services.tweens.colour(image, Color(1, 1, 1, 1), 1.0f).setUnscaledTime(true);
    w.services.tweens.move(thing.transform(), {10, 0, 0}, 1.0f);
    // With game time stopped, five ticks still give the unscaled fade 0.5 s, while the move gets
    // none.
    Time::setTimeScale(0);
    for (int i = 0; i < 5; ++i) w.world.tick(kStep);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(thing.transform().position(), Vec3(0));
    Time::setTimeScale(2);
    w.world.tick(kStep);
    // At scale 2 a 0.1 s tick counts as 0.2 s, a fifth of the way to 10.
    EXPECT_NEAR(thing.transform().position().x, 2, 1e-4f);
}

TEST(Tween, KillingAndDestroyedTargets) {
    UiTestWorld w;
    TweenRunner& tweens = w.services.tweens;
    SceneObject& a = w.world.createObject("a");
    SceneObject& b = w.world.createObject("b");
    int done = 0;
    TweenId first = tweens.moveLocal(a.transform(), {4, 0, 0}, 1.0f).onComplete([&] { ++done; }).id();
    tweens.scale(a.transform(), Vec3(2), 1.0f).onComplete([&] { ++done; });
    tweens.value(b, 0, 1, 1.0f, [&](float) {}).onComplete([&] { ++done; });
    w.world.tick(kStep);

    EXPECT_TRUE(tweens.kill(first, true));  // jumps to the goal, completes once
    EXPECT_EQ(a.transform().localPosition(), Vec3(4, 0, 0));
    EXPECT_FALSE(tweens.kill(first));
    EXPECT_EQ(tweens.killAll(a.transform()), 1);  // the scale, without completing
    w.world.destroy(b);
    // Two seconds outlast the durations of 1 s, so a completion from the killed scale or from the
    // tween on the destroyed object would raise the count above 1.
    for (int i = 0; i < 20; ++i) w.world.tick(kStep);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
