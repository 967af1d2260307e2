/*
 * Polls the battle state's target every update and writes one of two colours to the reticle's
 * images, so no event is needed when a target is gained or lost.
 */
#include "cameras/SightReticle.h"

#include "host/content/Reflect.h"
#include "host/ui/Image.h"
#include "host/ui/UiReflect.h"
#include "state/GameControl.h"

void SightReticle::reflect(host::Reflector<SightReticle>& r) {
    r.field("lines", &SightReticle::lines).field("idleColor", &SightReticle::idleColor);
    r.field("targetColor", &SightReticle::targetColor);
}

void SightReticle::OnUpdate() {
    const host::Color color = GameControl::Instance().target ? targetColor : idleColor;
    for (const auto& line : lines) {
        if (line) line->color = color;
    }
}
