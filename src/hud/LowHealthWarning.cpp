/*
 * Drives a screen-edge image and a label from two sources: a steady pulse while the player's
 * health is low, and a brief flash after each hit. OnPlayerBound and OnDamage record the reference
 * health and the time of the hit; OnUpdate combines them every frame.
 */
#include "hud/LowHealthWarning.h"

#include <cmath>

#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiReflect.h"
#include "tanks/Tank.h"

void LowHealthWarning::reflect(host::Reflector<LowHealthWarning>& r) {
    r.field("Vignette", &LowHealthWarning::Vignette).field("Label", &LowHealthWarning::Label);
    r.field("Fraction", &LowHealthWarning::Fraction).field("PulsePerSecond", &LowHealthWarning::PulsePerSecond);
    r.field("FlashTime", &LowHealthWarning::FlashTime).field("EdgeColor", &LowHealthWarning::EdgeColor);
}

// Health at binding is the full amount that Fraction is measured against.
void LowHealthWarning::OnPlayerBound(Tank& tank) { fullHealth_ = tank.HP; }

void LowHealthWarning::OnDamage(const ZelkWeaponSystem::DamageReport& report) {
    if (onPlayer(report)) flashAt_ = host::Time::time();
}

bool LowHealthWarning::low() const {
    const Tank* tank = playerTank();
    // A tank at zero HP no longer counts as low, so the warning ends with its destruction.
    return tank && fullHealth_ > 0 && tank->HP > 0 &&
           static_cast<float>(tank->HP) <= Fraction * static_cast<float>(fullHealth_);
}

void LowHealthWarning::OnUpdate() {
    const double now = host::Time::time();
    const bool hidden = hiddenNow();
    const bool warn = !hidden && low();
    const float flash =
        flashAt_ < 0 || hidden ? 0.0f : host::math::clamp01(1.0f - static_cast<float>(now - flashAt_) / FlashTime);
    // Swings between 0.1 and 1; 6.2831853 is a full turn in radians, making PulsePerSecond whole
    // cycles.
    const float pulse = warn ? 0.55f + 0.45f * std::sin(static_cast<float>(now) * PulsePerSecond * 6.2831853f) : 0.0f;
    // The stronger effect wins, so the sum never exceeds full strength.
    const float strength = std::max(pulse, flash);
    if (Vignette) {
        const bool shown = strength > 0.01f;
        if (Vignette->sceneObject()->activeSelf() != shown) Vignette->sceneObject()->setActive(shown);
        Vignette->color = EdgeColor;
        Vignette->color.a *= strength;
    }
    // Follows the low-health state alone: a hit at good health flashes the edges without the
    // label.
    if (Label && Label->sceneObject()->activeSelf() != warn) Label->sceneObject()->setActive(warn);
}
