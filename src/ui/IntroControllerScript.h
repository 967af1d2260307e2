#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class SceneObject;
class Tween;
class TweenRunner;
}  // namespace host

namespace Quorvan::UI::Intro {

// The studio intro: the tank fades in, the logo is put together from three sliding pieces, a
// shot breaks it, the tank drives off and the menu loads. A fixed choreography of tweens, sounds
// and waits in three routines.
class IntroControllerScript final : public host::Behaviour {
public:
    host::Ref<host::AudioClip> moveClip;  // a logo piece slides in
    host::Ref<host::Image> tankImage;
    host::Ref<host::RectTransform> logoWordImage;
    host::Ref<host::Image> logoLetterImage;  // flies to its place and is hit by the shot
    host::Ref<host::RectTransform> logoTailImage;
    float firstStepDuration = 0.5f;                // s, time base of the first step
    host::Vec2 firstStepDiffVector{500.0f, 0.0f};  // canvas units the word and tail pieces slide
    host::Ref<host::AudioClip> shotClip;
    host::Ref<host::RectTransform> gameLogo;     // where the letter flies to
    float shotDuartion = 0.1f;                   // s
    host::Ref<host::SceneObject> crackImage;     // carries an image
    host::Ref<host::RectTransform> endPosition;  // where the crack drifts to
    float moveDuration = 1.0f;                   // s, time base of the drive-off
    host::Ref<host::AudioSource> audioSource;    // the intro object's own

    static constexpr const char* kNextScene = "Menu";

    static void reflect(host::Reflector<IntroControllerScript>& r);

    // When enabled: the whole sequence from the start.
    void OnEnable() override;

private:
    host::Routine startTheFirstStep();
    host::Routine playTwoMoves();
    host::Routine explosion();

    host::TweenRunner* tweens() const;
    // Moves the element's pivot to a canvas point over a duration (the UI form of a world move).
    host::Tween* moveTo(host::RectTransform& rect, host::Vec2 goal, float duration, bool snap);
    void playOnce(const host::Ref<host::AudioClip>& clip);
};

}  // namespace Quorvan::UI::Intro
