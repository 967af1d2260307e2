/*
 * Drives an Animator through a popup's four states and checks the current state, the time in it
 * and the values its tracks write to the panel. Each test builds a PopupWorld, sets bool
 * parameters and ticks the world in steps of 0.05 s. A transition is taken inside a tick and the
 * new state starts at time 0, so its playback moves on from the next tick. A bool keeps its value
 * until it is set again or the animator is reset.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/ui/Animator.h"
#include "host/ui/Image.h"

using namespace host;
using uitest::UiTestWorld;
using Place = UiBuilder::Place;

namespace {

constexpr float kStep = 0.05f;  // s per frame in these tests

// A popup: "Hidden" until "open", "Opening" (0.5 s: fades in, slides up, shows the panel), then
// "Shown" at its end; "close" from any state leads to "Closing" (0.2 s) and back to "Hidden".
AnimatorController popup() {
    AnimatorController c;
    c.name = "popup";
    c.parameters = {{"open", false}, {"close", false}};
    // A state gives its name, its length in seconds, whether it loops and its tracks. A key is a
    // time and a value.
    c.states = {
        {"Hidden", 1.0f, true, {{"Panel", AnimatedProperty::Active, {{0, 0}}}}},
        {"Opening",
         0.5f,
         false,
         {{"Panel", AnimatedProperty::Active, {{0, 1}}},
          {"Panel", AnimatedProperty::ColorAlpha, {{0, 0}, {0.5f, 1}}},
          {"Panel", AnimatedProperty::AnchoredPositionY, {{0, -100}, {0.25f, -20}, {0.5f, 0}}}}},
        {"Shown", 1.0f, true, {}},
        {"Closing", 0.2f, false, {{"Panel", AnimatedProperty::Scale, {{0, 1}, {0.2f, 0}}}}},
    };
    // An empty source name stands for any state. The last two fields make a transition wait for an
    // exit time, where 1.0 is one full play of the state.
    c.transitions = {
        {"Hidden", "Opening", {{"open", true}}},
        {"Opening", "Shown", {}, true, 1.0f},
        {"", "Closing", {{"close", true}}},
        {"Closing", "Hidden", {}, true, 1.0f},
    };
    return c;
}

struct PopupWorld : UiTestWorld {
    // Members are built in this order, so the panel exists when the constructor body sets the
    // controller, which hides it at once, without a tick.
    Image& panel = UiBuilder::image(root(), "Panel", Place::fill());
    Animator& animator = root().sceneObject()->addComponent<Animator>();
    PopupWorld() { animator.setController(popup()); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(kStep);
    }
};

TEST(Animator, NormalizedTimeAndTracksOfTheCurrentState) {
    PopupWorld w;
    EXPECT_EQ(w.animator.currentStateName(), "Hidden");
    EXPECT_FALSE(w.panel.sceneObject()->activeSelf());
    w.step(30);  // a looping state: normalized time runs on past 1
    EXPECT_NEAR(w.animator.normalizedTime(), 1.5f, 1e-4f);

    w.animator.setBool("open", true);
    EXPECT_TRUE(w.animator.getBool("open"));
    w.step();
    EXPECT_EQ(w.animator.currentStateName(), "Opening");
    EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0);
    EXPECT_TRUE(w.panel.sceneObject()->activeSelf());
    // 0.25 s of 0.5: halfway up the alpha ramp and exactly on the middle key of the slide, -20.
    w.step(5);
    EXPECT_NEAR(w.animator.normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(w.panel.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(w.panel.getComponent<RectTransform>()->anchoredPosition.y, -20, 1e-3f);
    w.step(4);
    EXPECT_EQ(w.animator.currentStateName(), "Opening");  // 0.45 s of 0.5
    w.step();
    EXPECT_EQ(w.animator.currentStateName(), "Shown");  // exit time reached
    // Alpha was 0.9 at 0.45 s and Shown has no tracks, so the 1 comes from Opening's last key,
    // applied on the way out.
    EXPECT_EQ(w.panel.color.a, 1.0f);
}

TEST(Animator, BoolTransitionsFromAnyStateAndGameTime) {
    PopupWorld w;
    w.animator.setBool("open", true);
    w.step(3);
    // With "open" still set, Hidden would lead to Opening again once Closing ends.
    w.animator.setBool("open", false);
    w.animator.setBool("close", true);
    w.step();
    EXPECT_EQ(w.animator.currentStateName(), "Closing");
    w.animator.setBool("close", false);  // from any state, but never into itself
    Time::setTimeScale(0);
    w.step(10);
    EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0);  // frozen with game time
    w.animator.updateMode = Animator::UpdateMode::UnscaledTime;
    // 0.1 s of Closing's 0.2, so the scale track is halfway from 1 to 0.
    w.step(2);
    EXPECT_NEAR(w.animator.normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(w.panel.transform()->localScale().x, 0.5f, 1e-4f);
    w.step(2);
    EXPECT_EQ(w.animator.currentStateName(), "Hidden");
    EXPECT_FALSE(w.panel.sceneObject()->activeSelf());

    // Unknown names are ignored; play() jumps.
    w.animator.setBool("nope", true);
    EXPECT_FALSE(w.animator.getBool("nope"));
    EXPECT_TRUE(w.animator.play("Shown"));
    EXPECT_FALSE(w.animator.play("Missing"));
    EXPECT_EQ(w.animator.currentStateName(), "Shown");
}

TEST(Animator, ABoolPulsedByARoutineStartsTheTransitionInTheFrameItIsSet) {
    PopupWorld w;
    struct Pulser final : Behaviour {
        Animator* animator = nullptr;
        bool set = false;
        Routine pulse() {
            co_await NextFrame{};
            animator->setBool("open", true);
            set = true;
            // The wait keeps the bool set past this frame. Cleared at once, it would be false
            // again before the animator looked at it.
            co_await WaitUntil{[this] { return animator->getBool("open"); }};
            animator->setBool("open", false);
        }
        void OnStart() override { startRoutine(pulse()); }
    };
    auto& pulser = w.world.createObject("pulser").addComponent<Pulser>();
    // Set before the first tick, in which OnStart starts the routine that needs it.
    pulser.animator = &w.animator;
    w.step();
    EXPECT_FALSE(pulser.set);
    w.step();
    ASSERT_TRUE(pulser.set);
    EXPECT_EQ(w.animator.currentStateName(), "Opening");  // animators run after the routines
    w.step();
    EXPECT_FALSE(w.animator.getBool("open"));
    EXPECT_EQ(w.animator.currentStateName(), "Opening");
}

TEST(Animator, EnablingAgainStartsOverUnlessToldToKeepItsState) {
    PopupWorld w;
    w.animator.setBool("open", true);
    w.step(2);
    SceneObject& holder = *w.animator.sceneObject();
    // Without keepStateOnDisable, switching the object off and on resets the parameters as well as
    // the state.
    holder.setActive(false);
    holder.setActive(true);
    EXPECT_EQ(w.animator.currentStateName(), "Hidden");
    EXPECT_FALSE(w.animator.getBool("open"));

    w.animator.keepStateOnDisable = true;
    w.animator.setBool("open", true);
    w.step(2);
    holder.setActive(false);
    holder.setActive(true);
    EXPECT_EQ(w.animator.currentStateName(), "Opening");
    EXPECT_TRUE(w.animator.getBool("open"));
}

}  // namespace
