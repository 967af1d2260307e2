/*
 * Builds the icon rows at the start, then refreshes icons, counters and speed from one repeating
 * call that begins once GameControl reports any units. In each refresh TankUIMove runs before
 * SpeedMeter, and it is SpeedMeter that picks up the player's object, so the icons react to the
 * player from the following refresh on. The clock is not run here: BattleTimer is handed each tick
 * and only displays and copies it. The frame-rate read-out is separate again, driven by OnUpdate.
 * A unit choice, stored or clicked, ends in setSpeedMeter, which keeps the setting, the factor,
 * the text and the button marks in step.
 */
#include "hud/ScreenUIAdriputes.h"

#include <fmt/format.h>
#include <cmath>

#include "host/content/Instantiate.h"
#include "host/core/Clock.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "settings/ButtonSounds.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/SceneWarnings.h"
#include "tanks/TankPlayer.h"

namespace {

// The refresh asks for the same state ten times a second, so setActive is called only on a real
// change. A null object is ignored.
void setActiveIfNeeded(host::SceneObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

host::SceneObject* firstChild(const host::Ref<host::Transform>& parent) {
    if (!parent || parent->children().empty()) return nullptr;
    return parent->children().front()->sceneObject();
}

// Appends up to count active copies to `into`. A missing template is reported once and ends the
// loop; a failed copy is skipped, so the row can be shorter than count and code indexing it must
// check its size.
void buildIcons(const host::Ref<host::SceneObject>& icon, const host::Ref<host::Transform>& parent, int count,
                std::vector<host::Ref<host::SceneObject>>& into) {
    for (int i = 0; i < count; ++i) {
        if (!icon) {
            SceneWarnings::missing(parent ? parent->sceneObject() : nullptr, "ScreenUIAdriputes", "icon to copy");
            return;
        }
        if (host::SceneObject* copy = host::instantiate(*icon, parent.get())) {
            // Set explicitly, so that an inactive template still gives visible icons.
            copy->setActive(true);
            into.emplace_back(copy);
        }
    }
}

// The icons from index `alive` to `total` go dark.
void darken(std::vector<host::Ref<host::SceneObject>>& icons, int alive, int total) {
    // With 5 icons and 3 alive, indexes 3 and 4 are switched off. A negative count is taken as 0.
    // This only darkens: an icon is not lit again if the count rises later.
    for (int i = std::max(alive, 0); i < total && i < static_cast<int>(icons.size()); ++i) {
        setActiveIfNeeded(icons[i].get(), false);
    }
}

}  // namespace

void ScreenUIAdriputes::OnStart() {
    GameControl& game = GameControl::Instance();
    buildIcons(TeammatesImage, teammatesParentPanelTransform, game.playerCount, Teammates);
    buildIcons(enemysImage, enemysParentPanelTransform, game.enemyCount, Enemys);
    // Stands until a refresh finds the player and writes the real count.
    if (teammatesCount) teammatesCount->setText("3");
    // Applies the stored unit through setSpeedMeter rather than SpeedMeter(bool), which would play
    // a click.
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) setSpeedMeter(settings->speedUnit());
    if (TankUiImagesCaunt) startRoutine(waitFirstUnits());
}

// Refreshing while both counts are still 0 would darken every icon, and darken() has no way back,
// so the first refresh waits until either side has a unit.
host::Routine ScreenUIAdriputes::waitFirstUnits() {
    co_await host::WaitUntil{[] {
        const GameControl& game = GameControl::Instance();
        return game.currentTeammatesCount > 0 || game.currentEnemyCount > 0;
    }};
    // Looked up by name: the string must match an entry in methods(). The first delay is 0.
    invokeRepeating("elementsRepeating", 0, kWidgetPeriod);
}

void ScreenUIAdriputes::BattleTimer(const BattleClock& clock, const BattleClock::Tick& tick) {
    timerValue = clock.timerValue;
    minut = clock.minut;
    if (!timerText) SceneWarnings::missing(*this, "timerText");
    if (tick.shown) {
        if (timerText) timerText->setText(*tick.shown);
        GameControl::Instance().currentGameTimerValue = *tick.shown;
    }
    // Comes after the shown text, so the end of time wins when one tick carries both. Only the
    // label gets this text; currentGameTimerValue keeps what the tick showed.
    if (tick.timeOut && timerText) timerText->setText("00:00");
}

void ScreenUIAdriputes::elementsRepeating() {
    TankUIMove();
    SpeedMeter();
}

void ScreenUIAdriputes::TankUIMove() {
    const GameControl& game = GameControl::Instance();
    if (player) {
        playerSeen_ = true;
        // currentTeammatesCount leaves the player out, hence the 1: with 2 teammates the label
        // reads 3 while the player's object exists.
        if (teammatesCount) teammatesCount->setText(std::to_string(game.currentTeammatesCount + 1));
        // The panel's first child serves as the player's own icon.
        setActiveIfNeeded(firstChild(teammatesParentPanelTransform), true);
    } else if (playerSeen_ && !wait) {
        wait = true;
        if (teammatesCount) teammatesCount->setText(std::to_string(game.currentTeammatesCount));
        setActiveIfNeeded(firstChild(teammatesParentPanelTransform), false);
    }
    darken(Teammates, game.currentTeammatesCount, game.playerCount);
    darken(Enemys, game.currentEnemyCount, game.enemyCount);
    if (enemiesCount) enemiesCount->setText(std::to_string(game.currentEnemyCount));
}

// Measures on every second call, so readings lie two refreshes, 0.2 s, apart, and turns the
// straight-line distance between them into a speed. Moving 2 units in that time gives 2 * 2.68 *
// 1.6 = 8.576, shown as "9 km/h", or 2 * 2.68 * 1 = 5.36, shown as "5 mph". Without a player the
// call only tries to find one.
void ScreenUIAdriputes::SpeedMeter() {
    if (!player) {
        if (TankPlayer* tank = GameControl::Instance().tankPlayer()) {
            player = tank->sceneObject();
            // The first reading measures from where the tank starts, not from the world's origin.
            currentPosition = player->transform().position();
        }
        return;
    }
    sleep = !sleep;
    const host::Vec3 position = player->transform().position();
    const float d = host::math::distance(currentPosition, position);
    if (sleep) {
        // Moved on only when a reading is taken; updating it on the skipped calls too would halve
        // the measured distance.
        currentPosition = position;
        if (Speedtext)
            Speedtext->setText(
                fmt::format("{} {}", host::math::roundToInt(d * kSpeedScale * speedMeterOffset), speedText));
    }
}

void ScreenUIAdriputes::SpeedMeter(bool KMH) {
    ButtonSounds::click();
    setSpeedMeter(KMH);
}

// Writes the choice back to the settings and prepares factor and suffix; the speed label itself
// changes with the next reading. In both button arrays index 0 is km/h and index 1 is mph.
void ScreenUIAdriputes::setSpeedMeter(bool KMH) {
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) settings->speedUnit(KMH);
    speedMeterOffset = KMH ? kKmhOffset : kMphOffset;
    speedText = KMH ? "km/h" : "mph";
    auto highlight = [](const host::Ref<host::Button>& button, bool on) {
        if (!button) return;
        // Only the Image component is switched, not the button's object, which stays active.
        if (host::Image* image = button->getComponent<host::Image>()) image->setEnabled(on);
    };
    highlight(UnitButtons[1], !KMH);
    highlight(UnitButtons[0], KMH);
    // The settings popup offers the same choice; its buttons show it the same way.
    if (SettingUnitMarks[0]) SettingUnitMarks[0]->setEnabled(KMH);
    if (SettingUnitMarks[1]) SettingUnitMarks[1]->setEnabled(!KMH);
}

// Each call adds one frame and its unscaled duration, so game time scaling does not enter the
// result. With updateRateSeconds at 4 the sum must pass 0.25 s: 16 calls of 0.016 s reach 0.256 s
// and give 62.5, returned as 62, and 0.006 s carries over. Between updates the last value is
// returned, and 0 before the first one.
float ScreenUIAdriputes::countFrames() {
    frameCount += 1;
    dt += host::Time::unscaledDeltaTime();
    if (dt > 1.0f / updateRateSeconds) {
        fpss = static_cast<float>(frameCount) / dt;
        dt -= 1.0f / updateRateSeconds;
        frameCount = 0;
    }
    return std::trunc(fpss);
}

void ScreenUIAdriputes::fpsCounter() {
    if (!FpsText) return;
    FpsText->setText(fmt::format("{} FPS", static_cast<int>(countFrames())));
    FpsText->color = countFrames() < kLowFrameRate ? host::colors::kYellow : host::colors::kGreen;
}

void ScreenUIAdriputes::ToggleFps() {
    if (FpsText) FpsText->sceneObject()->setActive(!FpsText->sceneObject()->activeSelf());
}

void ScreenUIAdriputes::OnUpdate() {
    if (const host::Input* input = sceneObject()->world().service<host::Input>()) {
        if (input->getKeyDown(host::Key::F2)) ToggleFps();
    }
    // Nothing is counted while the label is hidden; the sums wait and go on from where they stood.
    if (FpsText && FpsText->sceneObject()->activeInHierarchy()) fpsCounter();
}

// Built once, on the first call, together with the base class's entries. The two SpeedMeter names
// carry their argument in the string, so they bind to the wrappers showKmh and showMph, which take
// none.
const host::MethodTable& ScreenUIAdriputes::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<ScreenUIAdriputes>({{"elementsRepeating", &ScreenUIAdriputes::elementsRepeating},
                                                  {"fpsCounter", &ScreenUIAdriputes::fpsCounter},
                                                  {"ToggleFps", &ScreenUIAdriputes::ToggleFps},
                                                  {"SpeedMeter(true)", &ScreenUIAdriputes::showKmh},
                                                  {"SpeedMeter(false)", &ScreenUIAdriputes::showMph}},
                                                 Behaviour::methods());
    return table;
}

// The icon rows, the player reference and the frame counters are not registered: they are filled
// while the battle runs.
void ScreenUIAdriputes::reflect(host::Reflector<ScreenUIAdriputes>& r) {
    r.field("setActiveTimer", &ScreenUIAdriputes::setActiveTimer)
        .field("timerText", &ScreenUIAdriputes::timerText)
        .field("timerValue", &ScreenUIAdriputes::timerValue)
        .field("minut", &ScreenUIAdriputes::minut)
        .field("TankUiImagesCaunt", &ScreenUIAdriputes::TankUiImagesCaunt)
        .field("TeammatesImage", &ScreenUIAdriputes::TeammatesImage)
        .field("enemysImage", &ScreenUIAdriputes::enemysImage)
        .field("teammatesParentPanelTransform", &ScreenUIAdriputes::teammatesParentPanelTransform)
        .field("enemysParentPanelTransform", &ScreenUIAdriputes::enemysParentPanelTransform)
        .field("teammatesCount", &ScreenUIAdriputes::teammatesCount)
        .field("enemiesCount", &ScreenUIAdriputes::enemiesCount)
        .field("wait", &ScreenUIAdriputes::wait)
        .field("Speedtext", &ScreenUIAdriputes::Speedtext)
        .field("UnitButtons", &ScreenUIAdriputes::UnitButtons)
        .field("SettingUnitMarks", &ScreenUIAdriputes::SettingUnitMarks)
        .field("speedMeterOffset", &ScreenUIAdriputes::speedMeterOffset)
        .field("speedText", &ScreenUIAdriputes::speedText)
        .field("FpsText", &ScreenUIAdriputes::FpsText)
        .field("updateRateSeconds", &ScreenUIAdriputes::updateRateSeconds);
}
