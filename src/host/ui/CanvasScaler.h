#pragma once

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

template <class T>
class Reflector;

// Sets how many screen pixels a unit of its screen-space canvas takes.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;            // px per unit with ConstantPixelSize
    Vec2 referenceResolution{800, 600};  // units the screen spans at scale 1 (ScaleWithScreenSize)
    float matchWidthOrHeight = 0.0f;     // 0 follows the width, 1 the height, between blends (log scale)

    // The fields scene files set.
    static void reflect(Reflector<CanvasScaler>& r);

    // Px per canvas unit on a screen of this size (px).
    float scaleFor(Vec2 screen) const;
};

}  // namespace host
