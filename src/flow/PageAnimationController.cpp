/*
 * Runs a popup's opening and closing as coroutines over an Animator. Open_Close records the
 * direction and starts a routine that pulses one bool parameter. Two watchers started on each
 * enable poll the state machine: one freezes game time after the opening, the other hides the
 * object after the closing. They share Open and Anim, and wait until OnStart has filled Anim.
 */
#include "flow/PageAnimationController.h"

#include "flow/GamePauseSetting.h"
#include "host/core/Clock.h"
#include "state/GameControl.h"
#include "state/SceneWarnings.h"

void PageAnimationController::Open_Close(bool open) {
    Open = open;
    startRoutine(WaitAnimationPage(open));
}

host::Routine PageAnimationController::WaitAnimationPage(bool open) {
    // Captures stay trivial: the routine ends with this component's object.
    while (AnimatedPage && !AnimatedPage->activeSelf()) co_await host::NextFrame{};
    if (!Anim) {
        SceneWarnings::missing(*this, "Animator on its AnimatedPage");
        co_return;
    }
    if (open) {
        CurrentAnimationName = startedAnimationName;
    } else {
        CurrentAnimationName = endAnimationName;
        GamePauseSetting::instance().TimeScale(1);
    }
    // A local copy, since another Open_Close during the wait overwrites CurrentAnimationName and
    // this routine must still clear the parameter it set.
    const std::string parameter = CurrentAnimationName;
    Anim->setBool(parameter, true);
    // Held for at least a frame, so the state machine sees the pulse.
    do {
        co_await host::NextFrame{};
    } while (Anim && !Anim->getBool(parameter));
    if (Anim) Anim->setBool(parameter, false);
}

host::Routine PageAnimationController::waitNewState() {
    co_await host::WaitUntil{[this] { return static_cast<bool>(Anim); }};
    // The settings page ends here, so this routine never freezes game time for it.
    if (!doing) co_return;
    co_await host::WaitUntil{[this] { return inState(kOpenState); }};
    co_await host::WaitSeconds{kFreezeDelay};
    host::Time::setTimeScale(0);
}

host::Routine PageAnimationController::checkAnimOver() {
    // While Open is still false from the start, this passes as soon as Anim exists; the state
    // waits below then keep the page shown.
    co_await host::WaitUntil{[this] { return !Open && Anim; }};
    if (doing) {
        co_await host::WaitUntil{[this] { return inState(kPopupClosedState); }};
        // Reopened during the wait, so the page must stay visible.
        if (Open) co_return;
        // Normalized time counts the state's length as 1: a closing of 0.5 s hides the page just
        // after 0.4 s.
        co_await host::WaitUntil{[this] { return Anim && Anim->normalizedTime() > kHideProgress; }};
    } else {
        co_await host::WaitUntil{[this] { return inState(kSettingPageClosedState); }};
    }
    sceneObject()->setActive(false);
    GameControl::Instance().InvertGamobjectActive(true);
}

// False without an animator, so the waiting routines keep polling instead of reading through an
// empty reference.
bool PageAnimationController::inState(const char* name) const { return Anim && Anim->currentStateName() == name; }

void PageAnimationController::OnStart() {
    if (AnimatedPage) Anim = AnimatedPage->getComponent<host::Animator>();
}

void PageAnimationController::OnEnable() {
    startRoutine(waitNewState());
    startRoutine(checkAnimOver());
}

void PageAnimationController::OnDisable() {
    // A popup closing over the pause menu leaves the battle paused.
    if (!GamePauseSetting::battlePaused()) host::Time::setTimeScale(1);
}

const host::MethodTable& PageAnimationController::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<PageAnimationController>({{"Open_Close(true)", &PageAnimationController::openPage},
                                                        {"Open_Close(false)", &PageAnimationController::closePage}},
                                                       Behaviour::methods());
    return table;
}

void PageAnimationController::reflect(host::Reflector<PageAnimationController>& r) {
    r.field("doing", &PageAnimationController::doing)
        .field("AnimatedPage", &PageAnimationController::AnimatedPage)
        .field("startedAnimationName", &PageAnimationController::startedAnimationName)
        .field("endAnimationName", &PageAnimationController::endAnimationName)
        .field("Open", &PageAnimationController::Open);
}
