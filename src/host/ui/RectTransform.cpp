/*
 * Works out where an element lies by composing frames from the root canvas down. frame() asks
 * parentFrame() for the nearest laid-out ancestor, which recurses upward until a canvas supplies
 * its root frame, and childFrame() then applies anchors, size, pivot and scale at each level on
 * the way back. Nothing is cached, so a changed field shows in the next query and each query walks
 * the ancestors again.
 */
#include "host/ui/RectTransform.h"

#include "host/ui/UiReflect.h"

#include <cmath>

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/ui/Canvas.h"

namespace host {

Vec2 RectFrame::toLocal(Vec2 canvas) const {
    // An axis with zero scale is divided by 1 instead, which keeps the result free of division by
    // zero.
    Vec2 s{scale.x == 0.0f ? 1.0f : scale.x, scale.y == 0.0f ? 1.0f : scale.y};
    return (canvas - origin) / s;
}

Rect RectFrame::canvasRect() const {
    Vec2 a = toCanvas({local.x, local.y});
    Vec2 b = toCanvas({local.x + local.width, local.y + local.height});
    // A negative scale swaps the corners: local 0..10 at scale -1 maps to 0 and -10, which gives x
    // -10 and width 10.
    Vec2 lo = glm::min(a, b);
    Vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::stretchToParent() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

void RectTransform::setOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // Inverse of offsetMin() and offsetMax(): min 10 and max -30 with pivot 0.5 give sizeDelta -40
    // and anchoredPosition -10.
    anchoredPosition = min + sizeDelta * pivot;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (SceneObject* o = sceneObject(); o; o = o->parentObject()) {
        // The walk goes on after a match, so a nested canvas is replaced by the one above it.
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    }
    return found;
}

RectFrame RectTransform::childFrame(const RectFrame& parent) const {
    Vec2 parentMin{parent.local.x, parent.local.y};
    Vec2 parentSize{parent.local.width, parent.local.height};
    Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    // For a parent spanning -100..100 with anchors 0 and 1 and pivot 0.25, the reference is -100 +
    // 0.25 * 200 = -50.
    Vec2 reference = parentMin + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
    RectFrame f;
    f.origin = parent.toCanvas(reference + anchoredPosition);
    Vec3 s = transform() ? transform()->localScale() : Vec3(1.0f);
    // The element's own scale enters only here, after origin is fixed, so scaling leaves the pivot
    // in place.
    f.scale = parent.scale * Vec2(s.x, s.y);
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

RectFrame RectTransform::parentFrame() const {
    SceneObject* self = sceneObject();
    if (!self) return {};
    for (SceneObject* o = self->parentObject(); o; o = o->parentObject()) {
        // Checked before Canvas, so a nested canvas with a RectTransform is laid out like other
        // elements; frame() itself handles the root canvas.
        if (auto* rt = o->getComponent<RectTransform>()) return rt->frame();
        if (Canvas* c = o->getComponent<Canvas>()) return c->rootFrame();
    }
    return {};
}

RectFrame RectTransform::frame() const {
    if (Canvas* c = sceneObject() ? sceneObject()->getComponent<Canvas>() : nullptr; c && c == canvas())
        return c->rootFrame();
    return childFrame(parentFrame());
}

Vec2 RectTransform::screenToCanvas(Vec2 screen) const {
    Canvas* c = canvas();
    return c ? c->screenToCanvas(screen) : screen;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const { return canvasRect().contains(screenToCanvas(screen)); }

void RectTransform::setPivotCanvasPosition(Vec2 canvasPoint) {
    RectFrame now = frame();
    Vec2 local = now.toLocal(canvasPoint);
    // local is relative to the current pivot in this element's units; the parent's units differ
    // by this element's own scale.
    Vec3 s = transform() ? transform()->localScale() : Vec3(1.0f);
    // At own scale 2 under a parent scale of 1, a point 20 px away is 10 local units, and 10 * 2
    // moves the element by 20.
    anchoredPosition += local * Vec2(s.x, s.y);
}

void RectTransform::reflect(Reflector<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace host
