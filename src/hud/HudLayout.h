#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class RectTransform;
}

// Places the battle HUD's thumb controls for the screen it is on. The screen class (small phone,
// large phone, desktop) picks their sizes; FIRE sits in the bottom corner with the weapon and
// view buttons fanned round it (three in an inner ring: beside, diagonal, above; two further
// out at the ends), so the middle of the screen and the player's own tank stay clear. The
// left-handed option mirrors the layout: FIRE and its fan on the left, the joystick's area on
// the right, and every rect in `mirrored` swapped to the other side.
class HudLayout final : public host::Behaviour {
public:
    enum class ScreenClass { SmallPhone, LargePhone, Desktop };

    // Canvas units (a unit is 0.16 mm in the hand, twice that on a monitor).
    struct Sizes {
        float fire = 84;    // FIRE's side
        float button = 58;  // a fan button's side (9.2 mm)
        float gap = 6;      // between neighbours
        float margin = 6;   // from the screen's edges
    };

    host::Ref<host::RectTransform> fire;
    // The inner ring from the far end beside FIRE, over the diagonal, to above it; then the
    // two outer slots (beside, above).
    std::vector<host::Ref<host::RectTransform>> fan;
    std::vector<host::Ref<host::RectTransform>> mirrored;
    Sizes smallPhone{84, 58, 6, 6};
    Sizes largePhone{96, 62, 8, 10};
    Sizes desktop{88, 58, 8, 10};

    static constexpr float kSmallPhoneShortSide = 380;  // canvas units: below, a small phone

    static ScreenClass classify(host::Vec2 canvasUnits, float dpi);
    const Sizes& sizesFor(ScreenClass screenClass) const;
    // Centre of fan slot `slot` from FIRE's centre, for FIRE in the bottom-right corner.
    static host::Vec2 fanOffset(const Sizes& sizes, int slot);

    // Lays the controls out now for this canvas size (units) and hand.
    void apply(host::Vec2 canvasUnits, bool leftHanded);
    ScreenClass screenClass() const { return class_; }

    static void reflect(host::Reflector<HudLayout>& r);

    // Before the first frame and whenever the screen, the UI size or the hand changes.
    void OnStart() override;
    void OnLateUpdate() override;

private:
    struct Placement {
        host::Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    void layOut();
    void mirror(bool leftHanded);

    std::vector<Placement> designed_;  // of `mirrored`, as the template has them
    host::Vec2 laidOutFor_{0.0f};
    bool leftHanded_ = false;
    int optionsRevision_ = -1;
    ScreenClass class_ = ScreenClass::LargePhone;
};
