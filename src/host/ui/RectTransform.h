#pragma once

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

template <class T>
class Reflector;

class Canvas;

// Where an element lies on its canvas: local units (y up, the element's pivot at 0) map to canvas
// pixels (y up, the canvas's bottom-left at 0) by origin + scale * local.
struct RectFrame {
    Vec2 origin{0.0f};  // canvas px of the pivot
    Vec2 scale{1.0f};   // canvas px per local unit (the canvas scale times every localScale above)
    Rect local;         // the element's rect in local units

    Vec2 toCanvas(Vec2 local) const { return origin + scale * local; }
    Vec2 toLocal(Vec2 canvas) const;
    Rect canvasRect() const;  // px; a negative scale still gives a positive size
};

// The 2D placement of a UI element inside its parent's rect. Anchors are fractions of the
// parent's rect (0,0 its bottom-left, 1,1 its top-right); with both anchors at one point the
// element has the size sizeDelta, with anchors apart it stretches with the parent and
// sizeDelta is added to the span. The pivot (a fraction of the element's own rect) sits at
// anchoredPosition from the point the pivot picks between the anchors. The transform's local
// scale (x, y) scales the element and its children about the pivot; its local position is not
// used by the layout. Sibling order is draw order: later siblings draw over earlier ones.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};  // canvas units
    Vec2 sizeDelta{100.0f};       // canvas units

    // The fields scene files set.
    static void reflect(Reflector<RectTransform>& r);

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent's rect exactly.
    void stretchToParent();
    // The edges' distances from their anchors: bottom-left and top-right, canvas units.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void setOffsets(Vec2 min, Vec2 max);

    // The root canvas this element is drawn on (the topmost Canvas on it or above it), or null.
    Canvas* canvas() const;
    // This element's frame given its parent's (the layout walks down with it).
    RectFrame childFrame(const RectFrame& parent) const;
    // This element's frame, worked out through its parents now.
    RectFrame frame() const;
    // The rect in local units (pivot at 0) and in canvas px. For a screen-space canvas canvas
    // px are screen px.
    Rect rect() const { return frame().local; }
    Rect canvasRect() const { return frame().canvasRect(); }
    Vec2 size() const { return {rect().width, rect().height}; }  // canvas units
    // A screen point (px, y up) in this element's canvas px, as Canvas::screenToCanvas.
    Vec2 screenToCanvas(Vec2 screen) const;
    bool containsScreenPoint(Vec2 screen) const;
    // Moves the element (through anchoredPosition) so its pivot lands on a canvas point, px.
    void setPivotCanvasPosition(Vec2 canvasPoint);

private:
    // The frame this element lays out in: its nearest laid-out ancestor's, or its canvas's.
    RectFrame parentFrame() const;
};

}  // namespace host
