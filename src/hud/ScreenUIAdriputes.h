#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "state/BattleClock.h"

class GameManager;

// The battle screen's small widgets: the countdown clock (the battle rules run it and end the
// battle by time; the fields here are its start and its display), the rows of teammate and enemy
// icons with their counters, the speedometer with its km/h and mph buttons, and a
// frames-per-second read-out.
class ScreenUIAdriputes final : public host::Behaviour {
public:
    bool setActiveTimer = false;
    host::Ref<host::Text> timerText;
    float timerValue = 0;       // s: the seconds part of the remaining time
    int minut = 0;              // whole minutes of the remaining time
    host::Ref<GameManager> mg;  // the battle rules running the clock

    bool TankUiImagesCaunt = false;
    host::Ref<host::SceneObject> TeammatesImage;  // one icon, copied per teammate
    host::Ref<host::SceneObject> enemysImage;     // one icon, copied per enemy
    host::Ref<host::Transform> teammatesParentPanelTransform;
    host::Ref<host::Transform> enemysParentPanelTransform;
    std::vector<host::Ref<host::SceneObject>> Teammates;
    std::vector<host::Ref<host::SceneObject>> Enemys;
    host::Ref<host::Text> teammatesCount;
    host::Ref<host::Text> enemiesCount;
    bool wait = false;  // the player's icon went dark after the player's tank was lost
    host::Ref<host::SceneObject> player;

    host::Ref<host::Text> Speedtext;
    std::array<host::Ref<host::Button>, 2> UnitButtons;      // km/h, mph
    std::array<host::Ref<host::Image>, 2> SettingUnitMarks;  // the settings popup's marks on its km/h, mph
    float speedMeterOffset = 0.16f;                          // 1.6 for km/h, 1 for mph
    std::string speedText;                                   // "km/h" or "mph", shown after a space
    bool sleep = false;
    host::Vec3 currentPosition{0.0f};

    host::Ref<host::Text> FpsText;
    float updateRateSeconds = 4;  // read-outs per second
    int frameCount = 0;
    float dt = 0;  // s
    float fpss = 0;

    static constexpr float kTickPeriod = 1.0f;    // s of game time per clock tick
    static constexpr float kWidgetPeriod = 0.1f;  // s between icon and speedometer refreshes
    static constexpr float kSpeedScale = 2.68f;   // distance per 0.2 s to the read-out unit
    static constexpr float kKmhOffset = 1.6f;
    static constexpr float kMphOffset = 1.0f;
    static constexpr float kLowFrameRate = 30.0f;  // below it the read-out turns yellow

    void SpeedMeter(bool KMH);
    void setSpeedMeter(bool KMH);
    // Shows the battle clock after one of its ticks.
    void BattleTimer(const BattleClock& clock, const BattleClock::Tick& tick);
    void elementsRepeating();
    void TankUIMove();
    void SpeedMeter();
    void fpsCounter();
    // Shows or hides the frames-per-second read-out (a setting; F2 does the same).
    void ToggleFps();

    static void reflect(host::Reflector<ScreenUIAdriputes>& r);

    // Timed calls by name; buttons bind "SpeedMeter(true)" and "SpeedMeter(false)".
    const host::MethodTable& methods() const override;

    // Before the first frame: builds the icon rows and selects the stored unit.
    void OnStart() override;
    // Every frame: F2 toggles the read-out, which refreshes while shown.
    void OnUpdate() override;

private:
    host::Routine waitFirstUnits();
    float countFrames();
    void showKmh() { SpeedMeter(true); }
    void showMph() { SpeedMeter(false); }

    bool playerSeen_ = false;  // the player's tank has been picked up once
};

// Notes
// - The speed reads "12 km/h" or "12 mph": the unit after a space, and mph spelt as players know it.
// - The player's icon goes dark only after the player's tank had been seen: the first refresh
//   usually comes before the tank is picked up, and must not use up the one-time switch-off.
