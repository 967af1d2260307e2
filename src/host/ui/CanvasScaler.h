#pragma once

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

template <class T>
class Reflector;

// Sets how many screen pixels a unit of its screen-space canvas takes.
// - ConstantPixelSize: scaleFactor px per unit.
// - ScaleWithScreenSize: the screen spans referenceResolution units (matchWidthOrHeight blends).
// - ConstantPhysicalSize: a unit is a density-independent pixel, 1/160 inch (0.159 mm), times
//   scaleFactor, on the display's DPI (Screen::dpi), so a control is as large on a small phone as
//   on a big one; a 57-unit button is 9 mm. A display below kHandheldDpi is a monitor seen from
//   arm's length, about twice as far as a phone in the hand, so a unit takes kArmsLength times
//   the millimetres there and looks as large as on the phone. The player's UI size
//   (setPlayerScale) multiplies both. A screen smaller than smallestCanvas units (a tiny window)
//   shrinks the canvas to fit it rather than cut it off.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;            // px per unit (ConstantPixelSize); size multiplier (ConstantPhysicalSize)
    Vec2 referenceResolution{800, 600};  // units the screen spans at scale 1 (ScaleWithScreenSize)
    Vec2 smallestCanvas{480, 270};       // units the screen spans at least (ConstantPhysicalSize)
    float matchWidthOrHeight = 0.0f;     // 0 follows the width, 1 the height, between blends (log scale)

    static constexpr float kUnitsPerInch = 160.0f;  // ConstantPhysicalSize
    static constexpr float kHandheldDpi = 160.0f;   // at or above: a phone or tablet held in the hand
    static constexpr float kArmsLength = 2.0f;      // a monitor's viewing distance over a phone's

    // How much larger than its millimetres a unit is drawn on a display of this DPI.
    static float viewingDistanceFactor(float dpi) { return dpi >= kHandheldDpi ? 1.0f : kArmsLength; }
    static bool handheld(float dpi) { return dpi >= kHandheldDpi; }
    // The player's UI size, 1 = the layout's own size; physical-size canvases follow it at their next layout.
    static void setPlayerScale(float scale);
    static float playerScale();

    // The fields scene files set.
    static void reflect(Reflector<CanvasScaler>& r);

    // Px per canvas unit on a screen of this size (px).
    float scaleFor(Vec2 screen) const;
};

}  // namespace host
