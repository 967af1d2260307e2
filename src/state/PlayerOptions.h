#pragma once

#include <string_view>

namespace Quorvan {

// Player options the settings pages add beyond the original settings: each one stored in the
// preferences store under its own key, read fresh (the store caches nothing for us).
class PlayerOptions final {
public:
    enum class AimMode : int { Stick = 0, FollowFinger = 1 };
    enum class Shake : int { Off = 0, Half = 1, Full = 2 };

    static constexpr int kUiScaleMin = 80;   // %
    static constexpr int kUiScaleMax = 150;  // %

    // The aim mode the player chose; without a stored choice, follow-finger for a mouse and
    // the stick-like drag for touch.
    static AimMode aimMode(bool mouse);
    static void aimMode(AimMode value);
    static bool hasAimMode();

    static int uiScale();  // percent, clamped to kUiScaleMin..kUiScaleMax; 100 by default
    static void uiScale(int percent);
    static bool leftHanded();
    static void leftHanded(bool value);
    static bool colourBlind();
    static void colourBlind(bool value);
    static Shake cameraShake();  // Full by default
    static void cameraShake(Shake value);
    static float shakeFactor();   // 0, 0.5 or 1 for cameraShake()
    static bool showFrameRate();  // off by default
    static void showFrameRate(bool value);
    // Battery saver: frames held to 30 a second instead of 60; takes effect at once.
    static bool batterySaver();
    static void batterySaver(bool value);
    static int frameCap();  // frames per second the saver setting allows

    // Counts every change made through these setters, so a layout knows when to look again.
    static int revision();
    // Puts the stored UI scale into effect (the setter does too); once at start-up.
    static void applyStored();

    static constexpr std::string_view kAimModeKey = "aim_mode";
    static constexpr std::string_view kUiScaleKey = "ui_scale";
    static constexpr std::string_view kLeftHandedKey = "left_handed";
    static constexpr std::string_view kColourBlindKey = "colour_blind";
    static constexpr std::string_view kCameraShakeKey = "camera_shake";
    static constexpr std::string_view kShowFrameRateKey = "show_fps";
    static constexpr std::string_view kBatterySaverKey = "battery_saver";
};

}  // namespace Quorvan
