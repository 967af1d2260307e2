#pragma once

#include "bot/BotRoute.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

class Tank;

namespace host {
class Input;
template <class T>
class Reflector;
}  // namespace host

// Plays the player's tank for autoplay runs, through the player's own inputs only: a virtual
// gamepad whose left stick drives (the movement joystick's axes), whose right stick turns the
// turret (the sight drag), whose right trigger fires and whose right shoulder takes the next gun.
// It picks the nearest enemy the screen or the radar shows, drives toward it over the navmesh,
// keeps the turret on it, holds the gun that suits it (BotWeaponChoice) and fires when the
// crosshair is on it. Idle unless autoplay was asked for on the command line.
class AutoplayBot final : public host::Behaviour {
public:
    static inline bool requested = false;  // --autoplay: every battle's bot plays

    static constexpr float kEngageDistance = 28.0f;  // m; nearer, with a clear shot, the tank holds
    static constexpr float kFireDistance = 90.0f;    // m, the longest shot the bot tries
    static constexpr float kOnTarget = 3.0f;         // deg between turret and target to fire
    static constexpr float kLookPeriod = 0.25f;      // s between looks for the nearest enemy

    // Fields in content files: none.
    static void reflect(host::Reflector<AutoplayBot>& r);

    // Every frame: looks, steers, aims and presses.
    void OnUpdate() override;
    // When disabled or gone: lets go of every input.
    void OnDisable() override;

    // Signed turn in degrees (positive to the right) from heading `forward` to `direction`, on
    // the level.
    static float yawError(host::Vec3 forward, host::Vec3 direction);

private:
    struct Sticks {
        host::Vec2 drive{0.0f};
        float turret = 0.0f;
        bool fire = false;
        bool nextWeapon = false;  // the right shoulder
    };
    Sticks decide(host::SceneObject& tank, double now);
    // Whether to press for the next gun this frame: a press, then a release, until the gun in
    // hand is the one that suits the target.
    bool switchWeapon(const Tank& tank, const host::SceneObject* target, float distance, double now);
    void press(host::Input& input, const Sticks& sticks);
    bool stuck(host::Vec3 position, double now);

    BotRoute route_;
    host::Ref<host::SceneObject> target_;
    double lookedAt_ = -1e9;  // s of game time
    host::Vec3 exploreGoal_{0.0f};
    bool exploring_ = false;
    // Unsticking: the place last seen moving and until when the tank backs off.
    host::Vec3 progressPoint_{0.0f};
    double progressAt_ = 0;
    double reverseUntil_ = -1;
    bool connected_ = false;
    bool weaponPressed_ = false;  // the right shoulder is down
};
