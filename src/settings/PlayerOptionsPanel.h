#pragma once

#include <array>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Image;
class SceneObject;
class Text;
}  // namespace host

// The player options' rows of a settings page (the menu's and the battle's popup): UI size
// steps, left-handed HUD, colour-blind side colours, camera shake, frame-rate read-out and aim
// mode. Every press stores the choice at once and the marks show what is stored.
class PlayerOptionsPanel final : public host::Behaviour {
public:
    host::Ref<host::Text> uiScaleText;  // "100 %"
    host::Ref<host::Image> leftHandedMark;
    host::Ref<host::Image> colourBlindMark;
    host::Ref<host::Image> frameRateMark;
    std::array<host::Ref<host::Image>, 3> shakeMarks;  // off, half, full
    std::array<host::Ref<host::Image>, 2> aimMarks;    // stick, follow finger
    host::Ref<host::SceneObject> frameRateReadout;     // the battle's read-out, shown as stored

    static constexpr int kUiScaleStep = 10;  // percent a press

    static void reflect(host::Reflector<PlayerOptionsPanel>& r);
    const host::MethodTable& methods() const override;

    void UiSmaller();
    void UiLarger();
    void ToggleLeftHanded();
    void ToggleColourBlind();
    void ToggleFrameRate();
    void ShakeOff();
    void ShakeHalf();
    void ShakeFull();
    void AimStick();
    void AimFollowFinger();

    // Shows what is stored (and shows or hides the read-out).
    void refresh();
    void OnEnable() override { refresh(); }
    void OnStart() override { refresh(); }
};
