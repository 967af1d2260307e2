/*
 * Plays the intro as chained routines: startTheFirstStep hides the pieces, starts playTwoMoves
 * beside itself, fades in the tank and letter, then starts explosion, which ends by requesting the
 * next scene. The routines share no progress flag and keep step through their waits alone, so
 * changing one duration shifts what another finds. With the default durations explosion starts
 * 0.95 s after enabling and the load request follows 1.6 s later. Absent pieces, clips or tween
 * runner are skipped while the waits still run.
 */
#include "ui/IntroControllerScript.h"

#include <cmath>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSource.h"
#include "host/content/SceneManager.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/TweenRunner.h"

namespace Quorvan::UI::Intro {

namespace {

// Canvas coordinates give elements under different parents a common space, so their positions can
// be subtracted and used as goals.
host::Vec2 pivotOnCanvas(const host::RectTransform& rect) { return rect.frame().toCanvas(host::Vec2(0.0f)); }

void setActive(const host::Ref<host::RectTransform>& rect, bool active) {
    if (rect && rect->sceneObject()) rect->sceneObject()->setActive(active);
}

}  // namespace

// The audio source is fetched before the routine starts because playOnce stays silent without it.
void IntroControllerScript::OnEnable() {
    audioSource = getComponent<host::AudioSource>();
    startRoutine(startTheFirstStep());
}

host::Routine IntroControllerScript::startTheFirstStep() {
    if (tankImage) tankImage->setEnabled(false);
    if (logoLetterImage) logoLetterImage->setEnabled(false);
    setActive(logoWordImage, false);
    setActive(logoTailImage, false);
    co_await host::WaitSeconds{0.5f};

    // Not awaited: the slides run alongside the fades below.
    startRoutine(playTwoMoves());
    for (host::Image* image : {tankImage.get(), logoLetterImage.get()}) {
        if (!image) continue;
        image->setEnabled(true);
        // Enabled at zero alpha, so the later colour tweens fade in from nothing instead of
        // popping.
        image->color = host::Color(1.0f, 1.0f, 1.0f, 0.0f);
    }
    co_await host::WaitSeconds{firstStepDuration * 0.1f};

    // This fade outlasts the step: at 0.5 s it takes 0.75 s, while explosion starts 0.4 s after
    // the fade begins.
    if (tankImage && tweens()) tweens()->colour(*tankImage, host::Color(1.0f), firstStepDuration * 1.5f);
    co_await host::WaitSeconds{firstStepDuration * 0.3f};

    if (logoLetterImage && tweens()) tweens()->colour(*logoLetterImage, host::Color(1.0f), firstStepDuration * 0.1f);
    co_await host::WaitSeconds{firstStepDuration * 0.5f};

    startRoutine(explosion());
}

host::Routine IntroControllerScript::playTwoMoves() {
    // Each piece is put off to one side and slides back to where the scene placed it.
    auto slideIn = [this](host::RectTransform* piece, host::Vec2 offset) {
        if (!piece) return;
        // The rest position is read before the offset is applied, as it is the tween's goal. With
        // the default offset the word starts 500 units to the left of it and the tail 500 to the
        // right.
        const host::Vec2 rest = piece->anchoredPosition;
        piece->anchoredPosition = rest + offset;
        if (piece->sceneObject()) piece->sceneObject()->setActive(true);
        if (tweens()) tweens()->anchoredPosition(*piece, rest, firstStepDuration * 0.3f).setSnapping(true);
        playOnce(moveClip);
    };
    slideIn(logoWordImage.get(), -firstStepDiffVector);
    co_await host::WaitSeconds{0.2f};
    slideIn(logoTailImage.get(), firstStepDiffVector);
}

host::Routine IntroControllerScript::explosion() {
    if (host::TweenRunner* runner = tweens()) {
        // The pieces leave towards the sides they came from. The goal is based on the current
        // position, so both slides must be over by now: the tail ends 0.2 + 0.3d s after
        // playTwoMoves starts and this runs at 0.9d, which needs a firstStepDuration d above about
        // 0.33 s.
        if (logoWordImage)
            runner
                ->anchoredPosition(*logoWordImage, logoWordImage->anchoredPosition - firstStepDiffVector, shotDuartion)
                .setSnapping(true);
        if (logoTailImage)
            runner
                ->anchoredPosition(*logoTailImage, logoTailImage->anchoredPosition + firstStepDiffVector, shotDuartion)
                .setSnapping(true);
        host::RectTransform* letter = logoLetterImage ? logoLetterImage->getComponent<host::RectTransform>() : nullptr;
        if (letter && gameLogo) {
            host::Tween* shot = moveTo(*letter, pivotOnCanvas(*gameLogo), shotDuartion, true);
            // The hit belongs to the letter's arrival, not to the wait below.
            if (shot) {
                // Runs later from the tween, so the references are tested again here. Without a
                // tween runner there is no shot, and the crack is not shown.
                shot->onComplete([this] {
                    playOnce(shotClip);
                    if (logoLetterImage) logoLetterImage->setEnabled(false);
                    if (crackImage) crackImage->setActive(true);
                });
            }
        }
    }
    co_await host::WaitSeconds{shotDuartion};

    setActive(logoWordImage, false);
    setActive(logoTailImage, false);
    host::TweenRunner* runner = tweens();
    host::RectTransform* tank = tankImage ? tankImage->getComponent<host::RectTransform>() : nullptr;
    host::RectTransform* crack = crackImage ? crackImage->getComponent<host::RectTransform>() : nullptr;
    if (runner && endPosition) {
        const host::Vec2 end = pivotOnCanvas(*endPosition);
        if (tank && crack) {
            // The tank covers twice the crack's displacement in 1.5 times its duration, so on
            // average it moves a third faster. With the crack at x 100, the end at 300 and the
            // tank at 0, the tank's goal is 400.
            const host::Vec2 goal = pivotOnCanvas(*tank) + 2.0f * (end - pivotOnCanvas(*crack));
            moveTo(*tank, goal, moveDuration * 1.5f, false);
        }
        if (crack) {
            if (auto* crackPicture = crack->getComponent<host::Image>())
                runner->colour(*crackPicture, host::Color(1.0f, 1.0f, 1.0f, 0.0f), moveDuration);
            moveTo(*crack, end, moveDuration, false);
            runner->scale(*crack->transform(), host::Vec3(1.5f), moveDuration);
        }
    }
    // A fixed wait that matches the tank's move only at the default moveDuration of 1 s; a longer
    // move is still running when the load is requested.
    co_await host::WaitSeconds{1.5f};

    if (host::SceneManager* scenes = host::SceneManager::current()) scenes->loadSceneAsync(kNextScene);
}

// Looked up at each use; null without a scene object or a registered runner, so callers test the
// result.
host::TweenRunner* IntroControllerScript::tweens() const {
    return sceneObject() ? sceneObject()->world().service<host::TweenRunner>() : nullptr;
}

// Tweens a plain 0 to 1 value and places the pivot in canvas space at each step, on the straight
// line from where it was at the call: from x 100 to 300, t = 0.25 gives 150. Snapping rounds both
// axes to whole canvas units. Returns null when no runner exists.
host::Tween* IntroControllerScript::moveTo(host::RectTransform& rect, host::Vec2 goal, float duration, bool snap) {
    host::TweenRunner* runner = tweens();
    if (!runner) return nullptr;
    host::Ref<host::RectTransform> target = &rect;
    auto from = std::make_shared<host::Vec2>(pivotOnCanvas(rect));
    host::Tween& tween = runner->value(rect, 0.0f, 1.0f, duration, [target, from, goal, snap](float t) {
        // The tween may outlive the element.
        if (!target) return;
        host::Vec2 at = *from + (goal - *from) * t;
        if (snap) at = {std::round(at.x), std::round(at.y)};
        target->setPivotCanvasPosition(at);
    });
    return &tween;
}

void IntroControllerScript::playOnce(const host::Ref<host::AudioClip>& clip) {
    if (audioSource && clip) audioSource->playOneShot(clip);
}

void IntroControllerScript::reflect(host::Reflector<IntroControllerScript>& r) {
    r.field("moveClip", &IntroControllerScript::moveClip)
        .field("tankImage", &IntroControllerScript::tankImage)
        .field("logoWordImage", &IntroControllerScript::logoWordImage)
        .field("logoLetterImage", &IntroControllerScript::logoLetterImage)
        .field("logoTailImage", &IntroControllerScript::logoTailImage)
        .field("firstStepDuration", &IntroControllerScript::firstStepDuration)
        .field("firstStepDiffVector", &IntroControllerScript::firstStepDiffVector)
        .field("shotClip", &IntroControllerScript::shotClip)
        .field("gameLogo", &IntroControllerScript::gameLogo)
        .field("shotDuartion", &IntroControllerScript::shotDuartion)
        .field("crackImage", &IntroControllerScript::crackImage)
        .field("endPosition", &IntroControllerScript::endPosition)
        .field("moveDuration", &IntroControllerScript::moveDuration);
}

}  // namespace Quorvan::UI::Intro
