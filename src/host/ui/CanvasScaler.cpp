/*
 * Turns a screen size into canvas scale, in px per unit, by one of three modes: a fixed factor, a
 * physical size from the display's dpi, or a fit to a reference resolution. The player's scale is
 * shared by every scaler and affects the physical mode alone.
 */
#include "host/ui/CanvasScaler.h"

#include "host/ui/UiReflect.h"

#include "host/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

float& playerScaleValue() {
    static float scale = 1.0f;
    return scale;
}

}  // namespace

void CanvasScaler::setPlayerScale(float scale) { playerScaleValue() = std::clamp(scale, 0.25f, 4.0f); }

float CanvasScaler::playerScale() { return playerScaleValue(); }

float CanvasScaler::scaleFor(Vec2 screen) const {
    // The floor keeps the scale above zero, as Canvas::rootFrame divides by it.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize) {
        const float dpi = Screen::dpi();
        float physical =
            dpi / kUnitsPerInch * viewingDistanceFactor(dpi) * playerScale() * std::max(scaleFactor, 1e-4f);
        // Caps the scale so the canvas never gets fewer units than smallestCanvas: 1280 x 720 px
        // with a minimum of 800 x 600 allows at most 1.2. A zero component turns the cap off.
        if (smallestCanvas.x > 0.0f && smallestCanvas.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)
            physical = std::min({physical, screen.x / smallestCanvas.x, screen.y / smallestCanvas.y});
        return physical;
    }
    // The logarithms below need positive ratios.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending the two ratios in log space keeps 2x wider and 2x taller symmetric.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = math::clamp01(matchWidthOrHeight);
    // With width ratio 2, height ratio 0.5 and match 0.5, the logs 1 and -1 blend to 0, giving
    // scale 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::reflect(Reflector<CanvasScaler>& r) {
    r.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("smallestCanvas", &CanvasScaler::smallestCanvas);
}

}  // namespace host
