#include "settings/PlayerOptionsPanel.h"

#include <fmt/format.h>

#include "host/core/SceneObject.h"
#include "host/render/Screen.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "settings/ButtonSounds.h"
#include "state/PlayerOptions.h"

using Quorvan::PlayerOptions;

namespace {

void mark(const host::Ref<host::Image>& image, bool on) {
    if (image) image->setEnabled(on);
}

// A monitor's player aims with a mouse; the stored choice wins either way.
bool aimsWithMouse() { return !host::CanvasScaler::handheld(host::Screen::dpi()); }

}  // namespace

void PlayerOptionsPanel::refresh() {
    if (uiScaleText) uiScaleText->setText(fmt::format("{} %", PlayerOptions::uiScale()));
    mark(leftHandedMark, PlayerOptions::leftHanded());
    mark(colourBlindMark, PlayerOptions::colourBlind());
    mark(frameRateMark, PlayerOptions::showFrameRate());
    const auto shake = static_cast<std::size_t>(PlayerOptions::cameraShake());
    for (std::size_t i = 0; i < shakeMarks.size(); ++i) mark(shakeMarks[i], i == shake);
    const auto aim = static_cast<std::size_t>(PlayerOptions::aimMode(aimsWithMouse()));
    for (std::size_t i = 0; i < aimMarks.size(); ++i) mark(aimMarks[i], i == aim);
    if (frameRateReadout && frameRateReadout->activeSelf() != PlayerOptions::showFrameRate())
        frameRateReadout->setActive(PlayerOptions::showFrameRate());
}

void PlayerOptionsPanel::UiSmaller() {
    ButtonSounds::click();
    PlayerOptions::uiScale(PlayerOptions::uiScale() - kUiScaleStep);
    refresh();
}

void PlayerOptionsPanel::UiLarger() {
    ButtonSounds::click();
    PlayerOptions::uiScale(PlayerOptions::uiScale() + kUiScaleStep);
    refresh();
}

void PlayerOptionsPanel::ToggleLeftHanded() {
    ButtonSounds::click();
    PlayerOptions::leftHanded(!PlayerOptions::leftHanded());
    refresh();
}

void PlayerOptionsPanel::ToggleColourBlind() {
    ButtonSounds::click();
    PlayerOptions::colourBlind(!PlayerOptions::colourBlind());
    refresh();
}

void PlayerOptionsPanel::ToggleFrameRate() {
    ButtonSounds::click();
    PlayerOptions::showFrameRate(!PlayerOptions::showFrameRate());
    refresh();
}

void PlayerOptionsPanel::ShakeOff() {
    ButtonSounds::click();
    PlayerOptions::cameraShake(PlayerOptions::Shake::Off);
    refresh();
}

void PlayerOptionsPanel::ShakeHalf() {
    ButtonSounds::click();
    PlayerOptions::cameraShake(PlayerOptions::Shake::Half);
    refresh();
}

void PlayerOptionsPanel::ShakeFull() {
    ButtonSounds::click();
    PlayerOptions::cameraShake(PlayerOptions::Shake::Full);
    refresh();
}

void PlayerOptionsPanel::AimStick() {
    ButtonSounds::click();
    PlayerOptions::aimMode(PlayerOptions::AimMode::Stick);
    refresh();
}

void PlayerOptionsPanel::AimFollowFinger() {
    ButtonSounds::click();
    PlayerOptions::aimMode(PlayerOptions::AimMode::FollowFinger);
    refresh();
}

const host::MethodTable& PlayerOptionsPanel::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<PlayerOptionsPanel>({{"UiSmaller", &PlayerOptionsPanel::UiSmaller},
                                                   {"UiLarger", &PlayerOptionsPanel::UiLarger},
                                                   {"ToggleLeftHanded", &PlayerOptionsPanel::ToggleLeftHanded},
                                                   {"ToggleColourBlind", &PlayerOptionsPanel::ToggleColourBlind},
                                                   {"ToggleFrameRate", &PlayerOptionsPanel::ToggleFrameRate},
                                                   {"ShakeOff", &PlayerOptionsPanel::ShakeOff},
                                                   {"ShakeHalf", &PlayerOptionsPanel::ShakeHalf},
                                                   {"ShakeFull", &PlayerOptionsPanel::ShakeFull},
                                                   {"AimStick", &PlayerOptionsPanel::AimStick},
                                                   {"AimFollowFinger", &PlayerOptionsPanel::AimFollowFinger}},
                                                  Behaviour::methods());
    return table;
}

void PlayerOptionsPanel::reflect(host::Reflector<PlayerOptionsPanel>& r) {
    r.field("uiScaleText", &PlayerOptionsPanel::uiScaleText)
        .field("leftHandedMark", &PlayerOptionsPanel::leftHandedMark)
        .field("colourBlindMark", &PlayerOptionsPanel::colourBlindMark)
        .field("frameRateMark", &PlayerOptionsPanel::frameRateMark)
        .field("shakeMarks", &PlayerOptionsPanel::shakeMarks)
        .field("aimMarks", &PlayerOptionsPanel::aimMarks)
        .field("frameRateReadout", &PlayerOptionsPanel::frameRateReadout);
}
