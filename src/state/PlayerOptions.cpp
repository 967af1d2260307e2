/*
 * Reads and writes the player's options straight through the preferences store, so no option is
 * held in memory here. Setters pass through setInt, which stores the value and then raises a
 * revision number kept for the whole run; readers compare that number to notice changes. UI scale
 * and battery saver also push their effect to the host right after storing, by reading the stored
 * value back.
 */
#include "state/PlayerOptions.h"

#include <algorithm>

#include "host/platform/Preferences.h"
#include "host/render/FramePacer.h"
#include "host/ui/CanvasScaler.h"

namespace Quorvan {

namespace {

host::PreferencesStore& store() { return host::Preferences::instance(); }

// Works as the mark for no stored value because the setters here write only 0 or more for the
// options read with it.
constexpr int kUnset = -1;

int& revisionCounter() {
    static int revision = 0;
    return revision;
}

// Storing the same value again still raises the revision, so a new revision does not prove that a
// value differs.
void setInt(std::string_view key, int value) {
    store().setInt(key, value);
    ++revisionCounter();
}

// Any stored number other than 0 and -1 counts as true.
bool flag(std::string_view key, bool fallback) {
    const int value = store().getInt(key, kUnset);
    return value == kUnset ? fallback : value != 0;
}

}  // namespace

PlayerOptions::AimMode PlayerOptions::aimMode(bool mouse) {
    const int value = store().getInt(kAimModeKey, kUnset);
    if (value == static_cast<int>(AimMode::Stick)) return AimMode::Stick;
    if (value == static_cast<int>(AimMode::FollowFinger)) return AimMode::FollowFinger;
    // Also reached for a stored number that is neither mode: with 7 stored, hasAimMode() is true,
    // yet the device default applies.
    return mouse ? AimMode::FollowFinger : AimMode::Stick;
}

void PlayerOptions::aimMode(AimMode value) { setInt(kAimModeKey, static_cast<int>(value)); }

bool PlayerOptions::hasAimMode() { return store().getInt(kAimModeKey, kUnset) != kUnset; }

// Clamped on reading too, since the store may hold a number that did not come through the setter:
// 200 reads as 150.
int PlayerOptions::uiScale() { return std::clamp(store().getInt(kUiScaleKey, 100), kUiScaleMin, kUiScaleMax); }

void PlayerOptions::uiScale(int percent) {
    setInt(kUiScaleKey, std::clamp(percent, kUiScaleMin, kUiScaleMax));
    // Must follow the write, because applyStored takes the scale from the store.
    applyStored();
}

bool PlayerOptions::leftHanded() { return flag(kLeftHandedKey, false); }

void PlayerOptions::leftHanded(bool value) { setInt(kLeftHandedKey, value ? 1 : 0); }

bool PlayerOptions::colourBlind() { return flag(kColourBlindKey, false); }

void PlayerOptions::colourBlind(bool value) { setInt(kColourBlindKey, value ? 1 : 0); }

PlayerOptions::Shake PlayerOptions::cameraShake() {
    // Clamping before the cast keeps the result a declared enumerator, so the switch in
    // shakeFactor covers every case.
    const int value = store().getInt(kCameraShakeKey, static_cast<int>(Shake::Full));
    return static_cast<Shake>(std::clamp(value, static_cast<int>(Shake::Off), static_cast<int>(Shake::Full)));
}

void PlayerOptions::cameraShake(Shake value) { setInt(kCameraShakeKey, static_cast<int>(value)); }

float PlayerOptions::shakeFactor() {
    switch (cameraShake()) {
        case Shake::Off:
            return 0.0f;
        case Shake::Half:
            return 0.5f;
        case Shake::Full:
            break;
    }
    return 1.0f;
}

bool PlayerOptions::showFrameRate() { return flag(kShowFrameRateKey, false); }

void PlayerOptions::showFrameRate(bool value) { setInt(kShowFrameRateKey, value ? 1 : 0); }

int PlayerOptions::revision() { return revisionCounter(); }

// The host takes a factor, not a percentage: 80 becomes 0.8.
void PlayerOptions::applyStored() { host::CanvasScaler::setPlayerScale(static_cast<float>(uiScale()) / 100.0f); }

bool PlayerOptions::batterySaver() { return flag(kBatterySaverKey, false); }

void PlayerOptions::batterySaver(bool value) {
    setInt(kBatterySaverKey, value ? 1 : 0);
    // frameCap() reads the saver setting back, so the new value has to be stored first.
    host::FramePacer::setFrameCap(frameCap());
}

int PlayerOptions::frameCap() {
    return batterySaver() ? host::FramePacer::kBatterySaverCap : host::FramePacer::kDefaultCap;
}

}  // namespace Quorvan
