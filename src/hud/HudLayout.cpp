/*
 * Sizes and places FIRE and its fan from the canvas size, the screen's dpi and the chosen hand,
 * then swaps the mirrored rects to match. OnStart lays out once; OnLateUpdate compares the canvas
 * size and the options revision with those last used and repeats the work only on a change.
 * Original placements are kept in designed_, so switching hands back and forth does not drift.
 */
#include "hud/HudLayout.h"

#include <algorithm>

#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/RectTransform.h"
#include "state/PlayerOptions.h"

namespace {

host::Vec2 canvasUnitsOf(const host::RectTransform& rect) {
    const host::Canvas* canvas = rect.canvas();
    if (!canvas) return host::Vec2(0.0f);
    // Pixels divided by scale: 1920 px at a factor of 2 is 960 units. The floor prevents division
    // by zero.
    return canvas->pixelSize() / std::max(canvas->scaleFactor(), 1e-4f);
}

}  // namespace

HudLayout::ScreenClass HudLayout::classify(host::Vec2 canvasUnits, float dpi) {
    if (!host::CanvasScaler::handheld(dpi)) return ScreenClass::Desktop;
    // The shorter side is used, so turning the phone does not change its class. Exactly 380 counts
    // as large.
    return std::min(canvasUnits.x, canvasUnits.y) < kSmallPhoneShortSide ? ScreenClass::SmallPhone
                                                                         : ScreenClass::LargePhone;
}

const HudLayout::Sizes& HudLayout::sizesFor(ScreenClass screenClass) const {
    switch (screenClass) {
        case ScreenClass::SmallPhone:
            return smallPhone;
        case ScreenClass::Desktop:
            return desktop;
        case ScreenClass::LargePhone:
            break;
    }
    return largePhone;
}

host::Vec2 HudLayout::fanOffset(const Sizes& s, int slot) {
    // The inner ring touches FIRE's sides at one gap; the outer slots lie one button further.
    const float inner = s.fire / 2 + s.gap + s.button / 2;
    // With the small phone's sizes, inner is 42 + 6 + 29 = 77 and outer is 77 + 58 + 6 = 141.
    const float outer = inner + s.button + s.gap;
    switch (slot) {
        case 0:
            return {-inner, 0.0f};
        case 1:
            return {-inner, inner};
        case 2:
            return {0.0f, inner};
        case 3:
            return {-outer, 0.0f};
        // Takes slot 4 and any other number, so a sixth fan entry would land on top of the fifth.
        default:
            return {0.0f, outer};
    }
}

void HudLayout::apply(host::Vec2 canvasUnits, bool leftHanded) {
    laidOutFor_ = canvasUnits;
    class_ = classify(canvasUnits, host::Screen::dpi());
    const Sizes& s = sizesFor(class_);
    const float side = leftHanded ? -1.0f : 1.0f;
    const host::Vec2 corner{leftHanded ? 0.0f : 1.0f, 0.0f};
    // Measured from the bottom corner: on a small phone the centre is at (-48, 48) for the right
    // hand and (48, 48) for the left.
    const host::Vec2 fireCentre{-side * (s.margin + s.fire / 2), s.margin + s.fire / 2};
    auto place = [&](host::RectTransform& rect, host::Vec2 centre, float size) {
        rect.setAnchors(corner, corner);
        rect.pivot = host::Vec2(0.5f);
        rect.anchoredPosition = centre;
        rect.sizeDelta = host::Vec2(size);
    };
    if (fire) place(*fire, fireCentre, s.fire);
    for (std::size_t i = 0; i < fan.size(); ++i) {
        if (!fan[i]) continue;
        const host::Vec2 offset = fanOffset(s, static_cast<int>(i));
        // Only x changes sign with the hand; the fan rises upward on both sides.
        place(*fan[i], fireCentre + host::Vec2(side * offset.x, offset.y), s.button);
    }
    mirror(leftHanded);
    leftHanded_ = leftHanded;
}

void HudLayout::mirror(bool leftHanded) {
    // The placements must be captured before the first swap below overwrites them. Empty refs get
    // a blank entry to keep both lists' indices aligned.
    if (designed_.size() != mirrored.size()) {
        designed_.clear();
        for (const auto& ref : mirrored) {
            designed_.push_back(ref ? Placement{ref->anchorMin, ref->anchorMax, ref->pivot, ref->anchoredPosition}
                                    : Placement{});
        }
    }
    for (std::size_t i = 0; i < mirrored.size(); ++i) {
        host::RectTransform* rect = mirrored[i].get();
        if (!rect) continue;
        const Placement& d = designed_[i];
        if (!leftHanded) {
            // Restores the captured values instead of mirroring the current ones, so repeated
            // calls give the same result.
            rect->setAnchors(d.anchorMin, d.anchorMax);
            rect->pivot = d.pivot;
            rect->anchoredPosition = d.anchoredPosition;
            continue;
        }
        // Reflecting swaps the roles of min and max: anchors 0.1 to 0.3 become 0.7 to 0.9, which
        // keeps min below max.
        rect->setAnchors({1.0f - d.anchorMax.x, d.anchorMin.y}, {1.0f - d.anchorMin.x, d.anchorMax.y});
        rect->pivot = {1.0f - d.pivot.x, d.pivot.y};
        rect->anchoredPosition = {-d.anchoredPosition.x, d.anchoredPosition.y};
    }
}

void HudLayout::layOut() {
    const host::RectTransform* rect = getComponent<host::RectTransform>();
    if (!rect) return;
    // Stored with the layout so that OnLateUpdate can tell when the options have changed since.
    optionsRevision_ = Quorvan::PlayerOptions::revision();
    apply(canvasUnitsOf(*rect), Quorvan::PlayerOptions::leftHanded());
}

void HudLayout::OnStart() { layOut(); }

void HudLayout::OnLateUpdate() {
    const host::RectTransform* rect = getComponent<host::RectTransform>();
    if (!rect) return;
    const host::Vec2 units = canvasUnitsOf(*rect);
    if (units != laidOutFor_ || optionsRevision_ != Quorvan::PlayerOptions::revision()) layOut();
}

void HudLayout::reflect(host::Reflector<HudLayout>& r) {
    r.field("fire", &HudLayout::fire).field("fan", &HudLayout::fan).field("mirrored", &HudLayout::mirrored);
}
