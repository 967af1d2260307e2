#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"

namespace host {

template <class T>
class Reflector;

class DrawList2D;

// What a graphic draws with: the draw list (already under the canvas's transform) and the
// canvas's scale. Inside a canvas the draw list's rects are canvas px with y down.
struct UiDrawContext {
    DrawList2D& list;
    float scale = 1.0f;         // canvas px per unit (text picks its font size from it)
    float canvasHeight = 0.0f;  // px

    // A canvas rect (y up) as a draw-list rect (y down).
    Rect toDrawRect(const Rect& canvasRect) const {
        return {canvasRect.x, canvasHeight - canvasRect.y - canvasRect.height, canvasRect.width, canvasRect.height};
    }
};

// Something a canvas draws in its rect transform's rect: an image or a text. A graphic with
// raycastTarget on is a pointer receiver: presses on it go to its object (see PointerHandler).
class Graphic : public Behaviour {
public:
    Color color{1.0f};          // 0..1 RGBA
    bool raycastTarget = true;  // takes pointer presses (even when fully transparent)

    // The fields scene files set.
    static void reflect(Reflector<Graphic>& r);

    // The colour drawn: color times the tint a control sets (Button states).
    Color drawColor() const { return color * tint_; }
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }

    // Adds this graphic's quads for a rect in canvas px (y up).
    virtual void populate(UiDrawContext& context, const Rect& canvasRect) = 0;

private:
    Color tint_{1.0f};
};

}  // namespace host
