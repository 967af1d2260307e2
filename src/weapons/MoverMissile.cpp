/*
 * OnPhysicsStep sets the velocity along the forward axis, while OnUpdate turns that axis, so
 * steering takes effect at the next physics step. OnUpdate works in a fixed order: timed
 * detonation, turning towards Target or dropping it, then a seeker's periodic search. OnEnable
 * clears the target and restores speed and launch time, so a pooled copy does not carry them over
 * from its last flight.
 */
#include "weapons/MoverMissile.h"

#include "host/core/Clock.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/RigidBody.h"
#include "weapons/Damage.h"
#include "weapons/ObjectPool.h"
#include "weapons/PoolSpawn.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

namespace {
// Above every distance a search accepts, so the first candidate that qualifies is taken.
constexpr float kNoTargetYet = 2147483648.0f;  // m
float now() { return static_cast<float>(host::Time::time()); }
}  // namespace

bool MoverMissile::pooled() const { return objectPool && WeaponSystem::Pool; }

void MoverMissile::OnCreate() {
    thisRb = getComponent<host::RigidBody>();
    damage = getComponent<Damage>();
    objectPool = getComponent<ObjectPool>();
    speedTemp = Speed;
    if (pooled()) objectPool->LifeTime = LifeTime;
}

void MoverMissile::OnStart() {
    if (pooled()) {
        objectPool->LifeTime = LifeTime;
        objectPool->SetDestroy(LifeTime);
    } else {
        PoolSpawn::destroyAfter(*sceneObject(), LifeTime);
    }
    timeCount = now();
}

void MoverMissile::OnEnable() {
    Target.reset();
    Speed = speedTemp;
    timeCount = now();
    if (objectPool) {
        // ObjectPool::OnSpawn can overwrite this value before activation; writing it back keeps it
        // in step with the detonation time in OnUpdate.
        objectPool->LifeTime = LifeTime;
        objectPool->SetDestroy(LifeTime);
    }
}

void MoverMissile::OnPhysicsStep() {
    const float step = host::Time::fixedDeltaTime();
    if (thisRb) {
        host::Random& random = host::Random::current();
        host::Vec3 velocity = transform()->forward() * Speed;
        // The velocity is rebuilt each step, so the jitter is drawn afresh and does not add up.
        velocity += host::Vec3{random.range(-Noise.x, Noise.x), random.range(-Noise.y, Noise.y),
                               random.range(-Noise.z, Noise.z)};
        thisRb->setVelocity(velocity);
    }
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::OnUpdate() {
    if (pooled() && !objectPool->Active) return;
    // With a LifeTime of 5 this fires 4.5 s after launch.
    if (now() >= timeCount + LifeTime - kDetonateEarly && damage) {
        damage->Active(transform()->position());
        // Restarting the clock keeps the detonation from repeating on the next frame if the
        // missile is still active.
        timeCount = now();
    }
    const host::Vec3 here = transform()->position();
    if (Target) {
        const host::Vec3 toTarget = Target->transform().position() - here;
        const host::Quat look = host::math::lookRotation(toTarget);
        // The fraction turned is frame time times Damping: 0.02 s at 3 covers 6% of the remaining
        // angle, so the turn slows as the missile lines up.
        transform()->setRotation(host::math::slerp(transform()->rotation(), look, host::Time::deltaTime() * Damping));
        // Tested after the turn; a limit of 0.5 drops a target more than 60 degrees off the nose.
        if (host::math::dot(transform()->forward(), host::math::normalized(toTarget)) < TargetLockDirection) {
            Target.reset();
        }
    }
    if (Seeker) {
        // With DurationLock 40, 41 frames count up and the 42nd searches.
        if (timetorock > DurationLock) {
            if (!locked && !Target) {
                float best = kNoTargetYet;
                for (const std::string& tag : TargetTag) {
                    for (host::SceneObject* candidate : sceneObject()->world().findAllWithTag(tag)) {
                        const host::Vec3 there = candidate->transform().position();
                        const float cosine =
                            host::math::dot(transform()->forward(), host::math::normalized(there - here));
                        const float dist = host::math::distance(there, here);
                        // Candidates must lie inside the same cone and nearer than DistanceLock;
                        // the nearest over all tags wins.
                        if (cosine < TargetLockDirection || dist >= static_cast<float>(DistanceLock)) continue;
                        locked = true;
                        if (best > dist) {
                            best = dist;
                            Target = candidate;
                        }
                    }
                }
            }
            timetorock = 0;
        } else {
            timetorock += 1;
        }
        // However the target was lost, clearing the mark lets the next due search run; otherwise
        // one lock would end searching for good.
        if (!Target) locked = false;
    }
}

void MoverMissile::reflect(host::Reflector<MoverMissile>& r) {
    r.base<WeaponBase>()
        .field("Damping", &MoverMissile::Damping)
        .field("Speed", &MoverMissile::Speed)
        .field("SpeedMax", &MoverMissile::SpeedMax)
        .field("SpeedMult", &MoverMissile::SpeedMult)
        .field("Noise", &MoverMissile::Noise)
        .field("TargetLockDirection", &MoverMissile::TargetLockDirection)
        .field("DistanceLock", &MoverMissile::DistanceLock)
        .field("DurationLock", &MoverMissile::DurationLock)
        .field("Seeker", &MoverMissile::Seeker)
        .field("LifeTime", &MoverMissile::LifeTime);
}

}  // namespace ZelkWeaponSystem
