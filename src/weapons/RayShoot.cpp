/*
 * Resolves a shot instantly: one ray fixes the end point, then the effect is spawned, the struck
 * object is damaged and the trail is drawn. OnStart fires the first shot, and later enables only
 * set a flag that OnUpdate consumes, so each reuse fires once.
 */
#include "weapons/RayShoot.h"

#include "host/core/Transform.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/render/LineRenderer.h"
#include "weapons/Damage.h"
#include "weapons/DamageManager.h"
#include "weapons/ObjectPool.h"
#include "weapons/PoolSpawn.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

void RayShoot::OnCreate() { objPool = getComponent<ObjectPool>(); }

void RayShoot::OnStart() {
    shoot();
    actived = true;
}

// The enable before OnStart finds actived still false, so the first shot is not queued a second
// time.
void RayShoot::OnEnable() {
    if (objPool) objPool->SetDestroy(LifeTime);
    // The launcher hands over owner and tags only after the pool has enabled the copy.
    if (actived) pendingShot_ = true;
}

void RayShoot::OnUpdate() {
    if (!pendingShot_) return;
    pendingShot_ = false;
    shoot();
}

void RayShoot::shoot() {
    if (Owner) IgnoreSelf(Owner.get());
    const host::Vec3 origin = transform()->position();
    const host::Vec3 forward = transform()->forward();
    const float range = static_cast<float>(Range);
    host::RaycastHit hit;
    host::SceneObject* struck = nullptr;
    // A hit outside the damageable layer counts as a miss, which puts AimPoint at full Range.
    if (host::Physics::raycast(origin, forward, hit, range) && hit.collider && hit.collider->sceneObject() &&
        hit.collider->sceneObject()->layer() == Damage::kDamageableLayer) {
        AimPoint = hit.point;
        struck = hit.collider->sceneObject();
    } else {
        AimPoint = origin + forward * range;
    }
    // The -1 keeps a pooled effect's own lifetime, and the 0 sets no timer on a plain copy.
    if (host::SceneObject* effect = PoolSpawn::spawn(Explosion, AimPoint, transform()->rotation(), -1, 0)) {
        effect->transform().setForward(forward);
        if (auto* carrier = effect->getComponent<DamageBase>()) carrier->TargetTag = TargetTag;
    }
    if (struck) {
        if (auto* manager = struck->getComponent<DamageManager>()) {
            manager->ApplyDamage(DamagePack{DamageBase::Damage, Owner});
        }
    }
    if (Trail) {
        Trail->setPositionCount(2);
        Trail->setPosition(0, origin);
        Trail->setPosition(1, AimPoint);
    }
    // With a pool, retirement is requested through SetDestroy in OnEnable instead.
    if (!WeaponSystem::Pool) PoolSpawn::destroyAfter(*sceneObject(), LifeTime);
}

void RayShoot::reflect(host::Reflector<RayShoot>& r) {
    r.base<DamageBase>()
        .field("Range", &RayShoot::Range)
        .field("Explosion", &RayShoot::Explosion)
        .field("LifeTime", &RayShoot::LifeTime)
        .field("Trail", &RayShoot::Trail);
}

}  // namespace ZelkWeaponSystem
