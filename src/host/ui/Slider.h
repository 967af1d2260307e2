#pragma once

#include "host/core/Ref.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"
#include "host/ui/UiEvent.h"

namespace host {

template <class T>
class Reflector;

// A value between a minimum and a maximum, shown by a fill rect and a handle and set by
// pressing or dragging along the slider. The value always lies in [minValue, maxValue] and is
// whole with wholeNumbers; onValueChanged fires whenever it changes.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;    // its anchors (or its filled Image's amount) follow the value
    Ref<RectTransform> handleRect;  // its anchors follow the value; dragged through its parent's rect
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    // The fields scene files set.
    static void reflect(Reflector<Slider>& r);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float value() const { return value_; }
    // The bounds and whole-number setting clamp (and round) the value again, with a notification
    // when it changes.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 between the bounds.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    // When enabled: clamps and shows the value.
    void OnEnable() override;
    // Every frame: places the fill and handle, then the state tint.
    void OnUpdate() override;
    // When pressed: moves the value to the pointer (keeping the grip when the handle is pressed).
    void OnPointerDown(const PointerEvent& event) override;
    // While dragged: moves the value with the pointer.
    void OnDrag(const PointerEvent& event) override;

private:
    float clamped(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    int axis() const;
    bool reversed() const;
    const RectTransform* track() const;
    // Normalised position of a canvas point along the track.
    float along(Vec2 canvasPoint) const;
    void follow(const PointerEvent& event);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    float grip_ = 0.0f;  // canvas px from the handle's centre to the pressing pointer, along the axis
};

}  // namespace host
