/*
 * Binds the player panel to the player's tank and keeps its health bar, text and weapon marks
 * current. OnStart launches setUp, which waits for the tank, stores its components and starts
 * refreshHealth. That loop updates the text at once but leaves the bar to smoothBar, which it
 * starts when bar and health differ. The button handlers pass presses on to the stored controllers
 * and skip that call until setUp has found them.
 */
#include "hud/UiConnectPlayers.h"

#include <cmath>
#include <string>

#include "cameras/TankCamera.h"
#include "control/Player_controller.h"
#include "host/core/Clock.h"
#include "host/core/Math.h"
#include "host/core/NumberText.h"
#include "host/core/Transform.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/WeaponController.h"

void UiConnectPlayers::OnStart() { startRoutine(setUp()); }

void UiConnectPlayers::OnUpdate() {
    if (!_weaponController) return;
    const int current = _weaponController->CurrentWeapon;
    for (int i = 0; i < static_cast<int>(weaponMarks.size()); ++i) {
        host::SceneObject* mark = weaponMarks[static_cast<size_t>(i)].get();
        // Switched only on a mismatch; if the current index has no mark, all marks go dark.
        if (mark && mark->activeSelf() != (i == current)) mark->setActive(i == current);
    }
}

host::Routine UiConnectPlayers::setUp() {
    while (!GameControl::Instance().tankPlayer()) co_await host::NextFrame{};
    TankPlayer* player = GameControl::Instance().tankPlayer();
    tankPlayer = player;
    _tank = player->getComponent<Tank>();
    _weaponController = player->getComponent<ZelkWeaponSystem::WeaponController>();
    _playerController = player->getComponent<Player_controller>();
    if (HealthSlider && _tank) {
        // The health at binding time becomes the full bar, and refreshHealth reads it back as the
        // number after the slash.
        HealthSlider->setMaxValue(static_cast<float>(_tank->HP));
        HealthSlider->setValue(static_cast<float>(_tank->HP));
    }
    startRoutine(refreshHealth());
}

// Ticks until the tank is gone, then empties the bar and ends.
host::Routine UiConnectPlayers::refreshHealth() {
    while (!GameControl::Instance().tankPlayer()) co_await host::NextFrame{};
    for (;;) {
        // Read again on each tick, so the text follows a changed slider maximum; without a slider
        // it is "0".
        const std::string maximum = HealthSlider ? host::text::floatText(HealthSlider->maxValue()) : "0";
        if (!tankPlayer || !_tank) {
            if (HealthSlider) HealthSlider->setValue(0);
            if (HpSliderText) HpSliderText->setText("0/" + maximum);
            co_return;
        }
        const float health = static_cast<float>(_tank->HP);
        if (HealthSlider && HealthSlider->value() != health) {
            // The lag is how far the bar still is from the health: 50 points give a vertical shake
            // of 0.35. It is negative when health has risen.
            const float lag = HealthSlider->value() - health;
            TankCamera::Instance().Shake(host::Vec3(0, lag * kShakePerHealth, 0), _tank->transform()->position());
            // A second routine would pull the same bar twice per step, so a new one starts only
            // after the last has ended.
            if (!isRunning(smoothing_)) smoothing_ = startRoutine(smoothBar());
        }
        if (HpSliderText) HpSliderText->setText(std::to_string(_tank->HP) + "/" + maximum);
        co_await host::WaitSeconds{kRefreshPeriod};
    }
}

// Moves the bar by a share of the gap that grows with the bar's own value. From 1000 towards 800
// with dt 0.02 the share is 0.06, so the bar goes to 988. Health is read anew each step, so
// further hits are followed without a restart.
host::Routine UiConnectPlayers::smoothBar() {
    while (HealthSlider && _tank && HealthSlider->value() != static_cast<float>(_tank->HP)) {
        const float value = HealthSlider->value();
        const float health = static_cast<float>(_tank->HP);
        const float dt = host::Time::deltaTime();
        const float minStep = kMinSettleRate * dt;
        float next = host::math::lerp(value, health, dt * value * kSmoothing);
        // From 10 towards 0 with dt 0.02 the ease would move only 0.006, so the minimum step of
        // 0.4 takes over. It also lifts a bar that stands at 0, where the ease is zero.
        if (std::abs(next - value) < minStep) next = host::math::moveTowards(value, health, minStep);
        // The loop ends on exact equality, which this snap provides.
        if (std::abs(next - health) < kSettled) next = health;
        HealthSlider->setValue(next);
        co_await host::WaitSeconds{dt};
    }
}

void UiConnectPlayers::SwitchPlayerWeapon(int index) {
    if (!_weaponController) return;
    _weaponController->SwitchWeapon(index);
    // Records the controller's own selection after the switch instead of trusting the requested
    // index.
    GameControl::Instance().CurrentWeaponIndex = _weaponController->CurrentWeapon;
}

void UiConnectPlayers::onPlayerShoot() {
    if (_playerController) _playerController->onShoot();
}

void UiConnectPlayers::onAutoShoot() {
    if (_playerController) _playerController->onAutoShoot();
}

void UiConnectPlayers::offAutoShoot() {
    if (_playerController) _playerController->offAutoShoot();
}

void UiConnectPlayers::ZoomNightModeSet() {
    if (_playerController) _playerController->ZoomsNightModeSet();
}

void UiConnectPlayers::SwithCamera() {
    if (_playerController) _playerController->SwithCamera();
}

void UiConnectPlayers::NightMode() {
    if (_playerController) _playerController->NightMode();
    // Read after the controller's call, so the overlay follows the resulting state rather than the
    // press.
    if (nightModeLine) nightModeLine->setEnabled(GameControl::Instance().autoNight);
}

void UiConnectPlayers::SwitchCrossairCamera() {
    if (_weaponController) _weaponController->SwitchCrossairCamera();
}

const host::MethodTable& UiConnectPlayers::methods() const {
    // The two weapon keys include their argument as text and lead to forwarders without
    // parameters.
    static const host::MethodTable table =
        host::MethodTable::of<UiConnectPlayers>({{"SwitchPlayerWeapon(0)", &UiConnectPlayers::weapon0},
                                                 {"SwitchPlayerWeapon(1)", &UiConnectPlayers::weapon1},
                                                 {"onPlayerShoot", &UiConnectPlayers::onPlayerShoot},
                                                 {"onAutoShoot", &UiConnectPlayers::onAutoShoot},
                                                 {"offAutoShoot", &UiConnectPlayers::offAutoShoot},
                                                 {"ZoomNightModeSet", &UiConnectPlayers::ZoomNightModeSet},
                                                 {"SwithCamera", &UiConnectPlayers::SwithCamera},
                                                 {"NightMode", &UiConnectPlayers::NightMode},
                                                 {"SwitchCrossairCamera", &UiConnectPlayers::SwitchCrossairCamera}},
                                                Behaviour::methods());
    return table;
}

void UiConnectPlayers::reflect(host::Reflector<UiConnectPlayers>& r) {
    // The tank and its controllers are not listed, because setUp finds them at run time.
    r.field("HealthSlider", &UiConnectPlayers::HealthSlider)
        .field("HpSliderText", &UiConnectPlayers::HpSliderText)
        .field("nightModeLine", &UiConnectPlayers::nightModeLine)
        .field("weaponMarks", &UiConnectPlayers::weaponMarks);
}
