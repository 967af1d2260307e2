/*
 * Keeps one number between two bounds and mirrors it in the anchors of a fill and a handle. A
 * press or drag becomes a canvas point, then a 0..1 position along the track, then a value that
 * goes through set just as values from code do. set stores, shows and then announces a change, so
 * listeners find value and visuals already updated. OnUpdate places the parts again each frame,
 * which picks up direct writes to public fields such as direction.
 */
#include "host/ui/Slider.h"

#include "host/ui/UiReflect.h"

#include <cmath>

#include "host/core/SceneObject.h"
#include "host/ui/Image.h"
#include "host/ui/PointerEvent.h"

namespace host {

// The bounds are sorted first, so min 10 with max 0 still works: 12 becomes 10. NaN and both
// infinities become the lower bound.
float Slider::clamped(float v) const {
    float lo = std::min(min_, max_);
    float hi = std::max(min_, max_);
    v = std::isfinite(v) ? math::clamp(v, lo, hi) : lo;
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    float next = clamped(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    // set returns early when the value stays the same, yet its place between the bounds may have
    // moved: 5 in 0..10 sits at 0.5, but in 4..10 at about 0.17.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    whole_ = whole;
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return math::clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * math::clamp01(n)); }

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::updateVisuals() {
    float n = normalizedValue();
    // For RightToLeft with n = 0.25, at is 0.75: the handle sits there and the fill spans 0.75 to
    // 1.
    float at = reversed() ? 1.0f - n : n;
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->getComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->setFillAmount(n);
        } else {
            fill->anchorMin[a] = reversed() ? at : 0.0f;
            fill->anchorMax[a] = reversed() ? 1.0f : at;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[a] = at;
        handle->anchorMax[a] = at;
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through set, so enabling raises no onValueChanged.
    value_ = clamped(value_);  // as a scene file may have written it
    updateVisuals();
}

void Slider::OnUpdate() {
    updateVisuals();
    Selectable::OnUpdate();
}

const RectTransform* Slider::track() const {
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
        if (const RectTransform* rt = part->get()) {
            SceneObject* parent = rt->sceneObject()->parentObject();
            if (const RectTransform* t = parent ? parent->getComponent<RectTransform>() : nullptr) return t;
        }
    }
    return getComponent<RectTransform>();
}

float Slider::along(Vec2 p) const {
    const RectTransform* t = track();
    if (!t) return normalizedValue();
    Rect r = t->canvasRect();
    int a = axis();
    float lo = a == 0 ? r.x : r.y;
    float size = a == 0 ? r.width : r.height;
    // A track without extent would divide by zero; returning the current position leaves the value
    // where it is.
    if (size <= 0.0f) return normalizedValue();
    float n = math::clamp01((p[a] - lo) / size);
    return reversed() ? 1.0f - n : n;
}

void Slider::follow(const PointerEvent& event) {
    const RectTransform* t = track();
    if (!t) return;
    Vec2 p = t->screenToCanvas(event.position);
    p[axis()] -= grip_;
    setNormalizedValue(along(p));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!interactable || event.button != 0) return;
    grip_ = 0.0f;
    if (const RectTransform* handle = handleRect.get()) {
        Vec2 p = handle->screenToCanvas(event.position);
        Rect r = handle->canvasRect();
        // Pressing 4 px right of the handle's centre stores 4, which follow subtracts again, so
        // the handle does not jump to the pointer.
        if (r.contains(p)) grip_ = p[axis()] - r.center()[axis()];
    }
    follow(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (interactable && event.pointerId == pressPointer()) follow(event);
}

void Slider::reflect(Reflector<Slider>& r) {
    r.base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("wholeNumbers", &Slider::whole_)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace host
