/*
 * Turns the slider's value into a share of its range each frame and writes that share, with a
 * matching colour, to the images.
 */
#include "demo/DemoHealthBar.h"

#include <algorithm>

#include "host/content/Reflect.h"

void DemoHealthBar::reflect(host::Reflector<DemoHealthBar>& r) {
    r.field("slider", &DemoHealthBar::slider).field("fills", &DemoHealthBar::fills);
}

void DemoHealthBar::OnUpdate() {
    if (!slider) return;
    const float span = slider->maxValue() - slider->minValue();
    // An empty range would divide by zero, so it counts as full.
    const float share = span > 0.0f ? (slider->value() - slider->minValue()) / span : 1.0f;
    const host::Color full{0.25f, 0.85f, 0.3f, 1.0f};
    const host::Color half{0.95f, 0.8f, 0.2f, 1.0f};
    const host::Color empty{0.9f, 0.2f, 0.15f, 1.0f};
    // Two blends meet at one half: a share of 0.75 is midway between yellow and green, 0.25 midway
    // between red and yellow.
    const host::Color tint =
        share > 0.5f ? half + (full - half) * ((share - 0.5f) * 2.0f) : empty + (half - empty) * (share * 2.0f);
    for (const auto& fill : fills) {
        if (!fill) continue;
        fill->setFillAmount(share);
        fill->color = tint;
    }
}
