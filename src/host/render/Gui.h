#pragma once

#include <string_view>

#include "host/core/Math.h"
#include "host/render/DrawList2D.h"
#include "host/render/Texture.h"

namespace host {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// Immediate-mode drawing for OnGui: calls made during the pass are collected and drawn over the
// scene at the end of the frame. Coordinates are GUI pixels, (0, 0) the top-left of the screen,
// y downwards. The colour and matrix apply to every later call of the pass; the render system
// resets them (white, identity) before each pass.
class Gui final {
public:
    static Color color();
    static void setColor(const Color& colour);
    static const Mat3& matrix();
    static void setMatrix(const Mat3& matrix);
    // Turns later drawing by degrees (clockwise on screen) about a pivot in GUI pixels.
    static void rotateAroundPivot(float degrees, Vec2 pivot);

    // The texture in the rectangle, tinted by the GUI colour times tint. imageAspect 0 uses the
    // texture's own width / height. alphaBlend false is drawn blended as well.
    static void drawTexture(const Rect& position, const Texture& texture, ScaleMode mode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0.0f, const Color& tint = Color(1.0f));
    // One line of text in DejaVu Sans, top-left at the rectangle's corner, clipped to it.
    static void label(const Rect& position, std::string_view text, int fontSize = 14);

    // This frame's collected drawing.
    static DrawList2D& drawList();
    // Colour white, identity matrix.
    static void resetState();
    // Off: drawing calls record nothing (a run nobody watches). On by default.
    static void setRecording(bool on);
    // Whether this pass's drawing is kept: an OnGui whose work only feeds its drawing skips it when not.
    static bool recording();
};

}  // namespace host
