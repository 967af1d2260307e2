#pragma once

#include "host/ui/Graphic.h"
#include "host/ui/ImageFill.h"
#include "host/ui/Sprite.h"

namespace host {

template <class T>
class Reflector;

// A sprite (or a plain colour without one) drawn in the element's rect: whole (Simple), as a
// nine-patch (Sliced) or partly (Filled, by fillAmount along fillMethod). Disabling the image
// hides it and stops it taking presses.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    Sprite sprite;
    Type type = Type::Simple;
    ImageFill::Method fillMethod = ImageFill::Method::Radial360;
    ImageFill::Origin fillOrigin = ImageFill::Origin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;           // Simple/Filled: fit the sprite's aspect inside the rect
    float pixelsPerUnitMultiplier = 1.0f;  // Sliced: border texels per canvas unit

    // The fields scene files set.
    static void reflect(Reflector<Image>& r);

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }  // 0..1

    // When created: clamps a fill amount a scene file wrote.
    void OnCreate() override { fillAmount_ = math::clamp01(fillAmount_); }
    void populate(UiDrawContext& context, const Rect& canvasRect) override;

private:
    Rect fitted(const Rect& drawRect) const;

    float fillAmount_ = 1.0f;
};

}  // namespace host
