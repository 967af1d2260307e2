/*
 * Turns the state of the battle into stick values each frame and feeds them to host::Input as
 * gamepad events. OnUpdate gets a Sticks value from decide, which steers the hull, aims the
 * turret, judges the shot and asks switchWeapon about the gun; press then sends it. While the
 * battle is paused or the player has no tank, neutral sticks go out instead, so nothing stays
 * held. The times kept between frames are all in game seconds.
 */
#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "bot/BotSight.h"
#include "bot/BotWeaponChoice.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/nav/NavigationSystem.h"
#include "host/platform/Trace.h"
#include "host/ui/Input.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/WeaponController.h"

namespace {
constexpr float kFullTurn = 35.0f;        // deg of heading error for a full stick turn
constexpr float kTurnInPlace = 70.0f;     // deg; beyond it the tank creeps while it turns
constexpr float kTurretFullRate = 12.0f;  // deg of turret error for a full stick
constexpr float kStuckDistance = 1.0f;    // m the tank must cover...
constexpr float kStuckTime = 2.5f;        // ...in this many s while driving, or it backs off
constexpr float kReverseTime = 1.2f;      // s
constexpr float kTurretHeight = 1.6f;     // m above the tank's origin the shot starts

// Heading on the level: 0 along +z, 90 along +x. The y part is ignored, so slopes do not count.
float yawOf(host::Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
}  // namespace

void AutoplayBot::reflect(host::Reflector<AutoplayBot>&) {}

float AutoplayBot::yawError(host::Vec3 forward, host::Vec3 direction) {
    // Two headings can differ by up to 360, so the result is wrapped to the shorter turn: from 170
    // to -170 gives -340, which becomes 20, a small turn to the right.
    float e = yawOf(direction) - yawOf(forward);
    while (e > 180.0f) e -= 360.0f;
    while (e < -180.0f) e += 360.0f;
    return e;
}

// Measures distance from the last stored point, not speed, so rocking within 1 m still counts as
// no progress.
bool AutoplayBot::stuck(host::Vec3 position, double now) {
    if (glm::distance(position, progressPoint_) > kStuckDistance) {
        progressPoint_ = position;
        progressAt_ = now;
        return false;
    }
    if (now - progressAt_ < kStuckTime) return false;
    // Restarting the clock leaves time to get free: stuck at 10.0 s, the tank reverses until 11.2
    // s and cannot be found stuck again before 12.5 s.
    progressAt_ = now;
    reverseUntil_ = now + kReverseTime;
    route_.clear();
    return true;
}

AutoplayBot::Sticks AutoplayBot::decide(host::SceneObject& tankObject, double now) {
    Sticks out;
    auto* tank = tankObject.getComponent<Tank>();
    const host::Transform& body = tankObject.transform();
    const host::Vec3 position = body.position();
    if (!exploring_) {
        // Without a sighting the enemy is on the far side: the start mirrored through the centre.
        exploreGoal_ = host::Vec3(-position.x, position.y, -position.z);
        exploring_ = true;
        progressPoint_ = position;
        progressAt_ = now;
    }
    // With a target the search runs every 0.25 s; without one it runs every frame.
    if (now - lookedAt_ >= kLookPeriod || !target_) {
        target_ = BotSight::nearestVisibleEnemy(position);
        lookedAt_ = now;
    }
    host::SceneObject* target = target_.get();
    const host::Vec3 shotFrom = position + host::Vec3(0, kTurretHeight, 0);
    // The huge distance puts a missing target out of every range below.
    const float distance = target ? glm::distance(target->transform().position(), position) : 1e9f;
    // The order matters: clearShot dereferences the target and is asked only once there is one
    // within 90 m.
    const bool clear = target && distance <= kFireDistance && BotSight::clearShot(shotFrom, *target);

    // Hull: over the navmesh toward the target (or the far side), holding when close with a clear shot.
    if (now < reverseUntil_) {
        out.drive = {0.6f, -1.0f};
    } else if (!(target && clear && distance < kEngageDistance)) {
        const host::Vec3 goal = target ? target->transform().position() : exploreGoal_;
        auto* navigation = host::World::current().service<host::NavigationSystem>();
        const host::Vec3 steer = route_.steerPoint(navigation, position, goal, now);
        const float error = yawError(body.forward(), steer - position);
        // An error of 17.5 degrees gives half stick, 35 or more gives full stick.
        out.drive.x = std::clamp(error / kFullTurn, -1.0f, 1.0f);
        out.drive.y = std::abs(error) < kTurnInPlace ? 1.0f : 0.25f;
        // The call also moves the progress clock, so it belongs only where the tank is trying to
        // drive. Later frames keep reversing through reverseUntil_.
        if (stuck(position, now)) out.drive = {0.6f, -1.0f};
    } else {
        // Holding on purpose must not count as being stuck; otherwise the first drive after a long
        // hold could begin with a reverse.
        progressPoint_ = position;
        progressAt_ = now;
    }

    // Turret: onto the target, else back over the hull's front.
    const host::Transform* turret = tank && tank->Turret ? tank->Turret.get() : &body;
    const host::Vec3 aimAt = target ? target->transform().position() : position + body.forward() * 20.0f;
    const float turretError = yawError(turret->forward(), aimAt - turret->position());
    // 6 degrees of error give half stick, 12 or more give full stick.
    out.turret = std::clamp(turretError / kTurretFullRate, -1.0f, 1.0f);
    // Only the level angle is compared here; height enters through the clear-shot test.
    out.fire = clear && std::abs(turretError) < kOnTarget;
    if (tank) out.nextWeapon = switchWeapon(*tank, target, distance, now);
    return out;
}

// Relies on press storing weaponPressed_ after each decision: the frame after a press returns
// false, which releases the button, and the frame after that may press again.
bool AutoplayBot::switchWeapon(const Tank& tank, const host::SceneObject* target, float distance, double now) {
    // A press lasts one frame; the controls take the gun on its way down.
    if (weaponPressed_ || !tank.weapon || tank.weapon->WeaponLists.size() < 2) return false;
    const BotWeaponChoice::Choice choice = BotWeaponChoice::choose(*tank.weapon, target ? distance : 0.0f, now);
    if (choice.weapon == tank.weapon->CurrentWeapon) return false;
    host::trace::emit("bot_weapon",
                      {{"from", tank.weapon->CurrentWeapon},
                       {"to", choice.weapon},
                       {"reason", choice.reason},
                       {"target", target ? target->name() : std::string()},
                       {"distance", target ? std::round(static_cast<double>(distance) * 10.0) / 10.0 : 0.0}});
    return true;
}

void AutoplayBot::press(host::Input& input, const Sticks& sticks) {
    // The gamepad is announced with the first input, so a bot that never played has nothing to
    // release in OnDisable.
    if (!connected_) {
        input.gamepadConnectedEvent(true);
        connected_ = true;
    }
    input.gamepadAxisEvent(host::GamepadAxis::LeftX, sticks.drive.x);
    input.gamepadAxisEvent(host::GamepadAxis::LeftY, sticks.drive.y);
    input.gamepadAxisEvent(host::GamepadAxis::RightX, sticks.turret);
    input.gamepadAxisEvent(host::GamepadAxis::RightTrigger, sticks.fire ? 1.0f : 0.0f);
    // The button is sent only when it changes, while the axes above are sent on every call.
    if (sticks.nextWeapon != weaponPressed_) {
        input.gamepadButtonEvent(host::GamepadButton::RightShoulder, sticks.nextWeapon);
        weaponPressed_ = sticks.nextWeapon;
    }
}

void AutoplayBot::OnUpdate() {
    if (!requested) return;
    auto* input = sceneObject()->world().service<host::Input>();
    if (!input) return;
    TankPlayer* player = GameControl::Instance().tankPlayer();
    // Neutral sticks are sent rather than nothing, since the last drive or fire values would
    // otherwise stay in force.
    if (!player || GameControl::Instance().gamePause) {
        press(*input, Sticks{});
        return;
    }
    press(*input, decide(*player->sceneObject(), host::Time::time()));
}

void AutoplayBot::OnDisable() {
    if (!connected_) return;
    if (auto* input = sceneObject()->world().service<host::Input>()) press(*input, Sticks{});
}
