/*
 * Carries a projectile from launch to impact: enabling resets the sweep origin and fuse, then
 * updates and collisions look for a reason to go off. Ray hits, contacts and the fuse all end in
 * Active, which leaves the effect and returns the object to its pool or destroys it. Harm is dealt
 * before Active.
 */
#include "weapons/Damage.h"

#include "host/core/Clock.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/Physics.h"
#include "host/physics/RaycastHit.h"
#include "weapons/DamageManager.h"
#include "weapons/ObjectPool.h"
#include "weapons/PoolSpawn.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

// Without a pool entry the projectile never counts as parked.
bool Damage::parked() const { return objPool && !objPool->Active; }

void Damage::Active(host::Vec3 /*position*/) {
    host::SceneObject* self = sceneObject();
    if (!self) return;
    const host::Vec3 here = transform()->position();
    if (Effect) PoolSpawn::spawn(Effect, here, transform()->rotation(), kEffectLifeTime, kEffectLifeTime);
    if (objPool) {
        objPool->Destroying();
    } else {
        self->world().destroy(*self);
    }
}

void Damage::harm(host::SceneObject& struck) {
    // Objects without a DamageManager take no harm. The field needs its DamageBase qualifier
    // because the plain name means this class here.
    if (auto* manager = struck.getComponent<DamageManager>())
        manager->ApplyDamage(DamagePack{DamageBase::Damage, Owner});
}

void Damage::NormalDamage(const host::RaycastHit& hit) {
    if (hit.collider && hit.collider->sceneObject()) harm(*hit.collider->sceneObject());
}

void Damage::NormalDamage(const host::Collision& collision) {
    if (collision.sceneObject) harm(*collision.sceneObject);
}

void Damage::OnCreate() { objPool = getComponent<ObjectPool>(); }

void Damage::OnEnable() {
    // One unit behind the muzzle position, so the first sweep already has length.
    prevpos = transform()->position() - transform()->forward();
    timetemp = static_cast<float>(host::Time::time());
}

void Damage::OnUpdate() {
    if (parked()) return;
    const host::Vec3 here = transform()->position();
    const host::Vec3 forward = transform()->forward();
    const float travelled = host::math::distance(here, prevpos);
    if (RayChecker) {
        host::SceneObject* ownRoot = &sceneObject()->root();
        host::SceneObject* ownerRoot = Owner ? &Owner->root() : nullptr;
        // The ray ends at the current position and starts one unit further back than the distance
        // flown, so successive sweeps overlap: after 3 units it starts 4 behind and is 4 long.
        const auto hits = host::Physics::raycastAll(here - forward * (travelled + 1), forward, travelled + 1);
        for (const host::RaycastHit& hit : hits) {
            if (!hit.collider || !hit.collider->sceneObject()) continue;
            host::SceneObject* root = &hit.collider->sceneObject()->root();
            // Hits on the projectile's own hierarchy or its owner's are passed over, so a shot
            // does not go off on its shooter.
            if (root == ownRoot || root == ownerRoot) continue;
            // Another layer also sets it off, just without harm.
            if (hit.collider->sceneObject()->layer() == kDamageableLayer) NormalDamage(hit);
            Active(here);
            break;
        }
    }
    prevpos = here;
    // With contact enabled, a fuse of zero or less means no time limit. With contact disabled,
    // zero goes off at the first update. A fuse of 5 started at 10 s burns down at 15 s.
    const bool fuseOff = HitedActive && TimeActive <= 0;
    if (!fuseOff && host::Time::time() >= timetemp + TimeActive) Active(here);
}

void Damage::OnCollisionEnter(const host::Collision& collision) {
    if (parked() && WeaponSystem::Pool) return;
    if (!HitedActive || !collision.sceneObject) return;
    // Ignored tags neither take harm nor set it off on contact.
    if (!DoDamageCheck(*collision.sceneObject)) return;
    if (collision.sceneObject->layer() == kDamageableLayer) NormalDamage(collision);
    Active(transform()->position());
}

void Damage::reflect(host::Reflector<Damage>& r) {
    r.base<DamageBase>()
        .field("RayChecker", &Damage::RayChecker)
        .field("HitedActive", &Damage::HitedActive)
        .field("TimeActive", &Damage::TimeActive);
}

}  // namespace ZelkWeaponSystem
