#pragma once

#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/content/TemplateRef.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

class NavigatorInstance;
class Tank;

// The driver of a computer tank, enemy or teammate: picks the nearest target under its target
// tags, drives over the navmesh to a goal near it (or to a patrol goal without one), keeps the
// turret on it with a random aim offset, and fires in random bursts when it has a line of fire.
class TankAI final : public host::Behaviour {
public:
    host::Ref<Tank> tank;
    host::Ref<host::SceneObject> currentTarget;
    host::Ref<NavigatorInstance> navigator;  // this driver's own navigator copy
    float aiTime = 0;                        // s left before the current goal is given up
    int aiMoveState = 0;                     // 0: a new goal is wanted; 1: moving to positionAround
    float aiFireDelay = 0;                   // s before the next burst is scheduled
    float aiFireTime = 0;                    // s of firing left in the current burst
    int PatrolDurationMax = 20;              // s, goal lifetime bound (excluded)
    int PatrolDistance = 100;                // m, patrol goal offset range on x and z
    float StopDistance = 2;                  // m, a patrolling tank stops this near its goal
    float FiringDurationMax = 5;             // s, longest burst
    float FiringDelay = 10;                  // s, longest pause between bursts
    float FireDistance = 20;                 // m, farthest shot; radius of goals around a target
    int FiringSpread = 500;                  // mm, aim offset range
    float SwitchWeaponChance = 49;           // %, weapon switch odds at each burst
    host::TemplateRef Navigator;             // the navigator template copied at start
    std::vector<std::string> TargetTag{"Enemy"};
    int layerMask = 3073;  // layers 0, 10 and 11: what the ground ray tests
    host::Vec3 positionAround{0};
    host::Vec3 aimAround{0};
    float timer = -1;  // s of game time at the last passed timed check; -1: never
    host::Ref<host::Transform> thisTransform;
    int traceId = 0;  // tells drivers of the same model apart in the run trace

    // True (and the timer restarted) when never checked or more than `time` s have passed.
    bool checkRaycastTimer(float time);
    // currentTarget = the nearest live object of the last target tag that has one.
    void FindNewTarget();
    // The ground straight below position, or position itself over a hole.
    host::Vec3 DetectGround(host::Vec3 position) const;
    // Whether a roll r (0..99) switches weapons at `chance` percent: r above 100 - chance.
    static bool rollSwitchesWeapon(float chance, int r);

    static void reflect(host::Reflector<TankAI>& r);

    // On creation: own tank and transform.
    void OnCreate() override;
    // Before the first frame: target tags to the weapons, the navigator copy.
    void OnStart() override;
    // Every frame: engage the target, or patrol.
    void OnUpdate() override;

private:
    bool lineOfFire(host::Vec3 targetPosition, float distance);
    // The ray from just in front of targetPosition back toward this tank ends on this tank.
    bool clearLineFrom(host::Vec3 targetPosition, float distance) const;
    void fire(const host::SceneObject& target, float distance);
    // Balancing runs measure from the moment an enemy could shoot the player to its first shot.
    void traceSight();
    const char* side() const;  // for the trace: "Enemy" or "Team"
    void engage(host::SceneObject& target, float goalDistance);
    void patrol(float goalDistance);
    void pullNavigatorBack();

    float sightCheckedAt_ = -1;  // s of game time; only while tracing
    bool seesPlayer_ = false;
};

// Notes
// - One timer serves the 0.5 s line-of-fire check and the 10 s patrol check, so either restarts
//   the other; the line of fire holds only on the frames whose check passed, and the burst
//   countdowns advance on those frames only.
// - The line-of-fire ray runs from just in front of the target back to the tank over the default
//   raycast layers, with the integer layer mask read as its length.
// - FindNewTarget starts the best distance afresh for every tag: the last tag with any live
//   candidate decides, not the nearest over all tags.
