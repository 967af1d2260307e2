/*
 * Waits for a stick deflection of at least kDriveInput, then latches driven_ and lowers the text's
 * alpha each frame until the object deactivates itself. Letting go of the stick doesn't stop the
 * fade.
 */
#include "hud/DriveHint.h"

#include <algorithm>

#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/ui/Joystick.h"
#include "host/ui/Text.h"

void DriveHint::OnUpdate() {
    if (!driven_) {
        if (!joystick || glm::length(joystick->Direction()) < kDriveInput) return;
        driven_ = true;
        alpha_ = text ? text->color.a : 0.0f;
    }
    // Unscaled, so a hint does not hang on screen through a pause.
    const float step = fadeSeconds > 0 ? host::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    // Steps are shares of the starting alpha, so the fade lasts fadeSeconds whatever that alpha
    // was: from 0.8 over 0.6 s, a 0.06 s frame takes off 0.08. A missing or already transparent
    // text gives 0 and ends the hint at once.
    const float left = text && alpha_ > 0 ? std::max(text->color.a - alpha_ * step, 0.0f) : 0.0f;
    if (text) text->color.a = left;
    if (left <= 0.0f) sceneObject()->setActive(false);
}

void DriveHint::reflect(host::Reflector<DriveHint>& r) {
    r.field("joystick", &DriveHint::joystick)
        .field("text", &DriveHint::text)
        .field("fadeSeconds", &DriveHint::fadeSeconds);
}
