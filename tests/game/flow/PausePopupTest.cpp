/*
 * Checks how the pause popup's controller ties an animation to the time scale: it freezes the game
 * shortly after the popup has opened, unfreezes it on closing, and hides the popup near the end of
 * the closing animation. The fixture builds a popup with a hand-made state machine and a hidden
 * HUD page that is to come back afterwards. Tests switch the popup on, call Open_Close and tick
 * until a state or time scale is reached. The time scale is global, so it is read directly after
 * calls as well as after ticks.
 */
#include <gtest/gtest.h>

#include "flow/PageAnimationController.h"
#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/ui/Animator.h"

namespace {

constexpr float kFrame = 0.05f;  // s

// The pause popup's state machine: opening plays into "New State"; the close parameter plays
// "GameSettingPopupClosed" (1 s long, so 80 % is 0.8 s in).
host::AnimatorController popupStates() {
    host::AnimatorController c;
    c.parameters = {{"Open", false}, {"Close", false}};
    c.states = {
        {"Opening", 0.25f, false, {}}, {"New State", 1.0f, true, {}}, {"GameSettingPopupClosed", 1.0f, false, {}}};
    // The first transition has no condition, so opening runs on into "New State" by itself, while
    // the other two wait until their parameter is true.
    c.transitions = {{"Opening", "New State", {}, true, 1.0f},
                     {"New State", "GameSettingPopupClosed", {{"Close", true}}, false, 1.0f},
                     {"GameSettingPopupClosed", "Opening", {{"Open", true}}, false, 1.0f}};
    return c;
}

class PausePopupTest : public ::testing::Test {
protected:
    PausePopupTest() {
        popup = &world.createObject("Popup");
        // The popup stays inactive while its parts are wired up, so the controller has its page
        // and parameter names before it first becomes active.
        popup->setActive(false);
        anim = &popup->addComponent<host::Animator>();
        anim->setController(popupStates());
        controller = &popup->addComponent<PageAnimationController>();
        // With this flag set the controller freezes time after opening; the settings mode, tested
        // further down, clears it.
        controller->doing = true;
        controller->AnimatedPage = popup;
        controller->startedAnimationName = "Open";
        controller->endAnimationName = "Close";
        hudPage = &world.createObject("GeneralUi");
        hudPage->setActive(false);
        GameControl::CurrentUIPage = hudPage;
    }

    // Frames until the condition holds; -1 when it never does within the limit.
    template <class F>
    int framesUntil(F condition, int limit = 200) {
        // The condition is tested before each tick, so 0 means it already held. Callers therefore
        // accept any result from 0 up and treat only -1 as a timeout, by default after 200 ticks
        // or 10 s.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            world.tick(kFrame);
        }
        return -1;
    }

    game_test::CleanRun run;
    host::World world{8};
    host::SceneObject* popup = nullptr;
    host::SceneObject* hudPage = nullptr;
    host::Animator* anim = nullptr;
    PageAnimationController* controller = nullptr;
};

TEST_F(PausePopupTest, FreezesAFifthOfASecondAfterOpeningAndClosesAtEightyPercent) {
    popup->setActive(true);
    controller->Open_Close(true);
    ASSERT_GE(framesUntil([&] { return anim->currentStateName() == "New State"; }), 0);
    const double settled = world.clock().time;
    ASSERT_GE(framesUntil([] { return host::Time::timeScale() == 0.0f; }), 0);
    // State changes are seen only at frame ends, so the measured 0.2 s, four frames, may be off by
    // one frame.
    EXPECT_NEAR(world.clock().time - settled, 0.2, kFrame + 1e-4);

    controller->Open_Close(false);
    // No tick lies between the call and this check, so the call itself has to unfreeze time.
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameControl::Instance().gamePause);
    ASSERT_GE(framesUntil([&] { return anim->currentStateName() == "GameSettingPopupClosed"; }), 0);
    ASSERT_GE(framesUntil([&] { return !popup->activeSelf(); }), 0);
    // The closing state lasts 1 s, so one frame adds 0.05 to the normalized time, and the popup
    // must vanish between 0.8 and 0.9.
    EXPECT_GT(anim->normalizedTime(), 0.8f);
    EXPECT_LT(anim->normalizedTime(), 0.8f + 2 * kFrame);
    EXPECT_TRUE(hudPage->activeSelf());  // the page the popup stood in for is back
}

TEST_F(PausePopupTest, HidingThePopupUnfreezesAndTheSettingsModeNeverFreezes) {
    popup->setActive(true);
    ASSERT_GE(framesUntil([] { return host::Time::timeScale() == 0.0f; }), 0);
    popup->setActive(false);
    EXPECT_EQ(host::Time::timeScale(), 1.0f);

    controller->doing = false;
    popup->setActive(true);
    // The condition never holds, so this just runs 40 frames, or 2 s, well past the 0.45 s or so
    // after which the other mode would have frozen.
    framesUntil([] { return false; }, 40);
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
}

TEST_F(PausePopupTest, ClosingAnInactivePageWaitsForIt) {
    host::SceneObject& page = world.createObject("Page");
    page.setActive(false);
    auto& pageAnim = page.addComponent<host::Animator>();
    pageAnim.setController(popupStates());
    // The controller stays active on the popup while the page it animates is a different, inactive
    // object, so the close request has to be kept until that page becomes active.
    controller->AnimatedPage = &page;
    popup->setActive(true);
    world.tick(kFrame);
    // Time is frozen by hand so that the later unfreezing shows up as a change.
    host::Time::setTimeScale(0);
    controller->Open_Close(false);
    world.tick(kFrame);
    EXPECT_EQ(host::Time::timeScale(), 0.0f);  // nothing pulsed, nothing unfrozen yet
    EXPECT_FALSE(pageAnim.getBool("Close"));
    page.setActive(true);
    world.tick(kFrame);
    EXPECT_EQ(host::Time::timeScale(), 1.0f);
}

}  // namespace
