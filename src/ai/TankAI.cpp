/*
 * Drives one computer tank: each frame OnUpdate measures the distance left to positionAround and
 * hands over to engage when there is a target, otherwise to patrol. Both run the same cycle on
 * aiMoveState: at 0 a goal is drawn and aiTime set, at 1 the goal is pursued, and when aiTime runs
 * out the state falls back to 0. Movement goes through the navigator copy, which gets the goal and
 * is then passed to the tank, while aiming and firing go straight to the tank. patrol looks for a
 * target on every call, engage only when its goal expires.
 */
#include "ai/TankAI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/NavigatorInstance.h"
#include "host/content/Instantiate.h"
#include "host/core/Clock.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"
#include "host/nav/NavAgent.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/platform/Trace.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/FinderPool.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponSystem.h"

namespace {
constexpr float kLineOfFireCheck = 0.5f;     // s between line-of-fire rays
constexpr float kPatrolCheck = 10.0f;        // s between patrol goals without a target
constexpr float kAimCone = 5.0f;             // deg; fire only with the turret this close
constexpr float kNavigatorLeash = 1.0f;      // m the navigator may drift from the tank
constexpr float kPatrolRayHeight = 1000.0f;  // m above the tank the patrol ground ray starts
constexpr float kBeyondTank = 10.0f;         // m past the tank's origin the line of fire still looks
}  // namespace

void TankAI::OnCreate() {
    static int created = 0;
    traceId = ++created;
    thisTransform = transform();
    tank = getComponent<Tank>();
}

void TankAI::OnStart() {
    if (tank && tank->weapon) {
        ZelkWeaponSystem::WeaponController& weapon = *tank->weapon;
        weapon.TargetTag = TargetTag;
        // The launchers took the controller's tags when it was created, before this driver's.
        for (auto& launcher : weapon.WeaponLists) {
            if (launcher) launcher->TargetTag = TargetTag;
        }
    }
    if (!Navigator) return;
    host::SceneObject* copy = host::instantiate(Navigator, thisTransform->position());
    if (!copy) return;
    navigator = copy->getComponent<NavigatorInstance>();
    if (!navigator) return;
    if (navigator->Navigator && tank) navigator->Navigator->speed = tank->TankSpeed;
    // NavigatorInstance destroys its own object on any update that finds Owner empty, so the owner
    // has to be set here, right after the copy is made.
    navigator->Owner = sceneObject();
}

bool TankAI::checkRaycastTimer(float time) {
    const auto now = static_cast<float>(host::Time::time());
    if (timer == -1 || now - timer > time) {
        timer = now;
        return true;
    }
    return false;
}

void TankAI::FindNewTarget() {
    ZelkWeaponSystem::FinderPool* finder = ZelkWeaponSystem::WeaponSystem::Finder.get();
    if (!finder) return;
    // Cleared only once a finder exists: without one the old target is kept, while a search with
    // no candidates leaves the driver without a target.
    currentTarget.reset();
    const host::Vec3 own = thisTransform->position();
    for (const std::string& tag : TargetTag) {
        ZelkWeaponSystem::TargetCollector* targets = finder->FindTargetTag(tag);
        if (!targets) continue;
        float best = std::numeric_limits<float>::max();
        for (const auto& candidate : targets->Targets) {
            if (!candidate || candidate.get() == sceneObject()) continue;
            const float d = host::math::distance(candidate->transform().position(), own);
            if (d < best) {
                currentTarget = candidate;
                best = d;
            }
        }
    }
}

host::Vec3 TankAI::DetectGround(host::Vec3 position) const {
    host::RaycastHit hit;
    if (host::Physics::raycast(position, -host::math::kUp, hit, host::Physics::kUnlimited, layerMask)) return hit.point;
    return position;
}

bool TankAI::rollSwitchesWeapon(float chance, int r) {
    // At the default 49 the threshold is 51, so rolls 52 to 99 switch, 48 in 100. Chance 0 gives
    // 100, which no roll exceeds; chance 100 gives 0, which only a roll of 0 fails.
    return std::clamp(100.0f - chance, 0.0f, 100.0f) < static_cast<float>(r);
}

bool TankAI::lineOfFire(host::Vec3 targetPosition, float distance) {
    // The timer goes first, so even an out-of-range answer uses up the check, and false can also
    // mean that no ray was due this frame.
    if (!checkRaycastTimer(kLineOfFireCheck)) return false;
    // Out of range the answer is no whatever the ray meets; in range nothing past the tank can be
    // its first hit, so the ray (as long as the mask's value) ends a little behind it.
    if (distance > FireDistance) return false;
    return clearLineFrom(targetPosition, distance);
}

bool TankAI::clearLineFrom(host::Vec3 targetPosition, float distance) const {
    const host::Vec3 toTarget = targetPosition - thisTransform->position();
    const host::Vec3 dir = distance > 1e-4f ? toTarget / distance : thisTransform->forward();
    host::RaycastHit hit;
    // With the tank at z 0 and the target at z 20, the ray starts at z 18, 1 m above the target's
    // origin, and runs 30 m back to z -12. A wall or another tank in between is hit first and
    // makes the answer no.
    const host::Vec3 origin = targetPosition + host::math::kUp - 2.0f * dir;
    const float length = std::min(static_cast<float>(layerMask), distance + kBeyondTank);
    if (!host::Physics::raycast(origin, -dir, hit, length)) return false;
    return hit.collider && hit.collider->sceneObject() == sceneObject();
}

void TankAI::pullNavigatorBack() {
    host::Transform& nav = *navigator->transform();
    if (host::math::distance(nav.position(), thisTransform->position()) > kNavigatorLeash)
        nav.setPosition(thisTransform->position());
}

void TankAI::engage(host::SceneObject& target, float goalDistance) {
    host::Random& random = host::Random::current();
    const host::Vec3 targetPosition = target.transform().position();
    const float dt = host::Time::deltaTime();
    const float distance = host::math::distance(thisTransform->position(), targetPosition);
    const bool canFire = lineOfFire(targetPosition, distance);
    if (aiMoveState == 0) {
        // With a spread of 500 and a target 20 m away, x and z come to -0.5 to 0.499 m and y to
        // 0.02 to 0.519 m, so the aim point rises with distance.
        const float x = static_cast<float>(random.range(-FiringSpread, FiringSpread));
        const float y = distance + static_cast<float>(random.range(0, FiringSpread));
        const float z = static_cast<float>(random.range(-FiringSpread, FiringSpread));
        aimAround = host::Vec3(x, y, z) * 0.001f;
        // The goal lies in a square around the target: with a FireDistance of 20 it can be a
        // corner about 28 m away, beyond firing range.
        const float ox = random.range(-FireDistance, FireDistance);
        const float oz = random.range(-FireDistance, FireDistance);
        positionAround = targetPosition + host::Vec3(ox, 0.0f, oz);
        aiMoveState = 1;
        aiTime = static_cast<float>(random.range(0, PatrolDurationMax));
    }
    // goalDistance was measured before a new goal was drawn above, so on that frame it still
    // refers to the previous one. Even with a clear shot, driving goes on while the goal is more
    // than half of FireDistance off.
    if (navigator && tank && (!canFire || goalDistance > FireDistance * 0.5f)) {
        navigator->SetDestination(positionAround);
        tank->MoveTo(*navigator);
        pullNavigatorBack();
    }
    if (tank) tank->Aim(targetPosition + aimAround);
    if (canFire && tank && tank->AimingAngle < kAimCone) {
        if (aiFireDelay > 0) {
            aiFireDelay -= dt;
        } else {
            // Burst and next delay are drawn together and run down side by side: a 3 s burst with
            // a 5 s delay leaves 2 s of silence, and a delay shorter than the burst lets a new
            // draw replace the rest of it.
            aiFireTime = random.range(0.0f, FiringDurationMax);
            aiFireDelay = random.range(0.0f, FiringDelay);
            if (tank->weapon) {
                if (rollSwitchesWeapon(SwitchWeaponChance, random.range(0, 100))) tank->weapon->SwitchWeapon();
            }
        }
        if (aiFireTime > 0) {
            fire(target, distance);
            aiFireTime -= dt;
        }
    }
    if (aiTime > 0) {
        aiTime -= dt;
    } else {
        aiMoveState = 0;
        FindNewTarget();
    }
}

void TankAI::fire(const host::SceneObject& target, float distance) {
    const ZelkWeaponSystem::WeaponLauncher* gun = tank->weapon ? tank->weapon->GetCurrentWeapon() : nullptr;
    const float before = gun ? gun->nextFireTime : 0.0f;
    tank->FireWeapon();
    // A shot that left moved the gun's fire-rate clock; a refused one did not.
    if (!host::trace::enabled() || !gun || gun->nextFireTime == before) return;
    host::trace::emit("ai_shot", {{"ai", traceId},
                                  {"side", side()},
                                  {"target", target.name()},
                                  {"weapon", gun->sceneObject()->name()},
                                  {"distance", std::round(distance)}});
}

const char* TankAI::side() const { return tank && tank->spawnerType == Enums::SpawnerType::Player ? "Team" : "Enemy"; }

void TankAI::traceSight() {
    const auto now = static_cast<float>(host::Time::time());
    // This check has a clock of its own, because sharing timer would restart the driver's checks
    // and make a traced run play differently.
    if (sightCheckedAt_ >= 0 && now - sightCheckedAt_ <= kLineOfFireCheck) return;
    sightCheckedAt_ = now;
    const TankPlayer* player = GameControl::Instance().tankPlayer();
    bool sees = false;
    float distance = 0;
    if (player) {
        const host::Vec3 at = player->sceneObject()->transform().position();
        distance = host::math::distance(at, thisTransform->position());
        sees = distance <= FireDistance && clearLineFrom(at, distance);
    }
    // Reported only on the change from unseen to seen, so a player lost and found again gives a
    // second event.
    if (sees && !seesPlayer_) {
        host::trace::emit("ai_sees_player", {{"ai", traceId},
                                             {"side", side()},
                                             {"tank", sceneObject()->name()},
                                             {"target", currentTarget ? currentTarget->name() : std::string()},
                                             {"distance", std::round(distance)}});
    }
    seesPlayer_ = sees;
}

void TankAI::patrol(float goalDistance) {
    FindNewTarget();
    if (aiMoveState == 1) {
        if (navigator) {
            pullNavigatorBack();
            if (goalDistance > StopDistance && tank) {
                navigator->SetDestination(positionAround);
                tank->MoveTo(*navigator);
            }
        }
        if (tank) tank->Aim(positionAround);
    } else if (aiMoveState == 0 && checkRaycastTimer(kPatrolCheck)) {
        // A goal drawn at 100 s with an aiTime of 4 ends at 104, and the tank then gets no move or
        // aim orders from here until the check passes after 110.
        host::Random& random = host::Random::current();
        const host::Vec3 p = thisTransform->position();
        const int ox = random.range(-PatrolDistance, PatrolDistance);
        const int oz = random.range(-PatrolDistance, PatrolDistance);
        positionAround =
            DetectGround({p.x + static_cast<float>(ox), p.y + kPatrolRayHeight, p.z + static_cast<float>(oz)});
        aiMoveState = 1;
        aiTime = static_cast<float>(random.range(0, PatrolDurationMax));
    }
    if (aiTime > 0) {
        aiTime -= host::Time::deltaTime();
    } else {
        aiMoveState = 0;
    }
}

void TankAI::OnUpdate() {
    if (host::trace::enabled() && tank && tank->spawnerType == Enums::SpawnerType::Enemy) traceSight();
    const float d = host::math::distance(thisTransform->position(), positionAround);
    // With the default StopDistance of 2 the limit is 0, which no distance is under, so the goal
    // ends by time alone; a value of 5 gives it up within 3 m.
    if (d < StopDistance - 2) aiMoveState = 0;
    if (currentTarget) {
        engage(*currentTarget, d);
    } else {
        patrol(d);
    }
}

// Navigator is the template and navigator the copy OnStart makes of it; the copy is run state and
// is left out, like the timers and goals.
void TankAI::reflect(host::Reflector<TankAI>& r) {
    r.field("PatrolDurationMax", &TankAI::PatrolDurationMax)
        .field("PatrolDistance", &TankAI::PatrolDistance)
        .field("StopDistance", &TankAI::StopDistance)
        .field("FiringDurationMax", &TankAI::FiringDurationMax)
        .field("FiringDelay", &TankAI::FiringDelay)
        .field("FireDistance", &TankAI::FireDistance)
        .field("FiringSpread", &TankAI::FiringSpread)
        .field("SwitchWeaponChance", &TankAI::SwitchWeaponChance)
        .field("Navigator", &TankAI::Navigator)
        .field("TargetTag", &TankAI::TargetTag)
        .field("layerMask", &TankAI::layerMask);
}
