#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

class Player_controller;
class Tank;
class TankPlayer;
namespace ZelkWeaponSystem {
class WeaponController;
}

// The player panel: the health bar and its text, which slide down after a hit while the chase
// camera shakes, and the handlers of the panel's buttons (weapons, fire, auto-fire, zoom, night
// vision).
class UiConnectPlayers final : public host::Behaviour {
public:
    host::Ref<TankPlayer> tankPlayer;
    host::Ref<host::Slider> HealthSlider;
    host::Ref<host::Text> HpSliderText;
    host::Ref<host::Image> nightModeLine;  // the night-vision overlay
    host::Ref<ZelkWeaponSystem::WeaponController> _weaponController;
    host::Ref<Player_controller> _playerController;
    host::Ref<Tank> _tank;
    std::vector<host::Ref<host::SceneObject>> weaponMarks;  // per weapon button: shown on the weapon in use

    static constexpr float kRefreshPeriod = 0.1f;     // s between health refreshes
    static constexpr float kShakePerHealth = 0.007f;  // vertical shake per point the bar lags
    static constexpr float kSmoothing = 0.003f;       // bar rate per point of health per second
    static constexpr float kMinSettleRate = 20.0f;    // health points per second the bar at least moves
    static constexpr float kSettled = 0.5f;           // health points: the bar snaps on from here

    void SwitchPlayerWeapon(int index);
    void onPlayerShoot();
    void onAutoShoot();
    void offAutoShoot();
    void ZoomNightModeSet();
    void SwithCamera();  // the ZOOM button: chase view <-> gun sight
    void NightMode();
    void SwitchCrossairCamera();

    static void reflect(host::Reflector<UiConnectPlayers>& r);

    // Buttons bind the handlers by name; "SwitchPlayerWeapon(0)" and "(1)" select a weapon.
    const host::MethodTable& methods() const override;

    // Before the first frame: waits for the player's tank, then binds to it.
    void OnStart() override;
    // Every frame: marks the weapon in use, however it was chosen (button, key or pad).
    void OnUpdate() override;

private:
    host::Routine setUp();
    host::Routine refreshHealth();
    host::Routine smoothBar();
    void weapon0() { SwitchPlayerWeapon(0); }
    void weapon1() { SwitchPlayerWeapon(1); }

    host::RoutineId smoothing_ = 0;  // the one smoothing routine, while it runs
};

// Notes
// - One smoothing routine at most pulls the bar, and it ends with the bar exactly on the health:
//   the designed ease slows down as the bar empties, so it moves at least kMinSettleRate per
//   second and snaps on within kSettled. The camera shake is asked once per refresh tick while
//   the bar lags, shrinking as it closes in.
