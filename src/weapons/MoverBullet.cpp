/*
 * Moves a projectile along its forward axis by setting its rigid body's velocity, or by shifting
 * the transform when it has none. Flight raises Speed, so the value saved at creation is restored
 * on each enable.
 */
#include "weapons/MoverBullet.h"

#include "host/core/Clock.h"
#include "host/core/Transform.h"
#include "host/physics/RigidBody.h"
#include "weapons/ObjectPool.h"
#include "weapons/PoolSpawn.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

void MoverBullet::OnCreate() {
    rigidBody = getComponent<host::RigidBody>();
    speedTemp = Speed;
    objectPool = getComponent<ObjectPool>();
}

void MoverBullet::startRetireTimer() {
    if (objectPool && WeaponSystem::Pool) objectPool->SetDestroy(static_cast<float>(Lifetime));
}

void MoverBullet::OnStart() {
    if (objectPool && WeaponSystem::Pool) {
        startRetireTimer();
    } else {
        PoolSpawn::destroyAfter(*sceneObject(), static_cast<float>(Lifetime));
    }
}

void MoverBullet::OnEnable() {
    Speed = speedTemp;
    // On the first enable OnStart is still to come and sets the timer itself; starting one here
    // too would leave two running.
    if (started()) startRetireTimer();
}

void MoverBullet::OnPhysicsStep() {
    if (WeaponSystem::Pool && objectPool && !objectPool->Active) return;
    const float step = host::Time::fixedDeltaTime();
    if (!RigidbodyProjectile) {
        if (rigidBody) {
            rigidBody->setVelocity(transform()->forward() * Speed);
        } else {
            transform()->setPosition(transform()->position() + transform()->forward() * (Speed * step));
        }
    }
    // The limit is tested before adding, so Speed can end above SpeedMax by less than one
    // increment: 79.99 plus 0.02 gives 80.01.
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverBullet::reflect(host::Reflector<MoverBullet>& r) {
    r.base<WeaponBase>()
        .field("Lifetime", &MoverBullet::Lifetime)
        .field("Speed", &MoverBullet::Speed)
        .field("SpeedMax", &MoverBullet::SpeedMax)
        .field("SpeedMult", &MoverBullet::SpeedMult);
}

}  // namespace ZelkWeaponSystem
