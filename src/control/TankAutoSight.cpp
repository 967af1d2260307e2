/*
 * Chooses a target by projecting a list of enemies into the current camera's viewport and keeping
 * the one at the smallest depth. A routine fills the list once and then rescans it periodically,
 * while OnLateUpdate passes the latest choice to the gun head every frame. The choice is held here
 * and in the battle state, and both must be changed together.
 */
#include "control/TankAutoSight.h"

#include "control/HeadRotation.h"
#include "host/content/Reflect.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"
#include "host/render/Camera.h"
#include "state/GameControl.h"
#include "weapons/DamageManager.h"

void TankAutoSight::reflect(host::Reflector<TankAutoSight>& r) { r.field("MaxDistance", &TankAutoSight::MaxDistance); }

void TankAutoSight::OnCreate() {
    _headRotation = getComponent<HeadRotation>();
    target.reset();
    startRoutine(EnemyScaner());
}

host::Routine TankAutoSight::EnemyScaner() {
    co_await host::WaitSeconds{kWarmUp};
    Enemys.clear();
    for (host::SceneObject* enemy : sceneObject()->world().findAllWithTag("Enemy")) Enemys.emplace_back(enemy);
    while (sceneObject() && sceneObject()->activeInHierarchy()) {
        scan();
        co_await host::WaitSeconds{kScanPeriod};
    }
}

bool TankAutoSight::gone(const host::Ref<host::SceneObject>& enemy) {
    if (!enemy || !enemy->activeInHierarchy()) return true;
    // An enemy without a DamageManager counts as present for as long as it is active.
    const auto* health = enemy->getComponent<ZelkWeaponSystem::DamageManager>();
    return health && health->isDead();
}

void TankAutoSight::scan() {
    float best = MaxDistance;
    bool found = false;
    for (const auto& enemy : Enemys) {
        const host::Camera* cam = host::Camera::current();
        if (gone(enemy) || !cam) continue;
        const host::Vec3 v = cam->worldToViewportPoint(enemy->transform().position());
        const double x = v.x;
        const bool qualifies = x >= kBandLow && x <= kBandHigh && v.y >= 0.0f && v.y <= 1.0f && v.z > 0.0f &&
                               v.z < best && v.z < MaxDistance;
        // With MaxDistance 100 and enemies in the band at depths 60, 40 and 50, best goes to 60,
        // then 40, and the third fails. Until one qualifies, a failing enemy clears the previous
        // scan's target; found stops later failures from clearing the new one.
        if (qualifies) {
            target = enemy;
            best = v.z;
            found = true;
        } else if (!found) {
            target.reset();
        }
    }
    GameControl::Instance().target = target ? &target->transform() : nullptr;
    if (target != traced_) {
        traced_ = target;
        host::trace::emit("auto_target", {{"target", target ? nlohmann::json(target->name()) : nlohmann::json()}});
    }
}

void TankAutoSight::OnLateUpdate() {
    GameControl& game = GameControl::Instance();
    // A wreck is let go at once, not at the next scan: the crosshair must not stay red on it.
    if (target && gone(target)) {
        target.reset();
        game.target = nullptr;
    }
    FindEnemy = game.findEnemy();
    if (_headRotation) _headRotation->autoTrackTarget(target.get());
    // A target switches the search back on after a drag switched it off. FindEnemy was copied
    // before this, so it still shows the old value for this frame.
    if (!FindEnemy && target) game.findEnemy(true);
}
