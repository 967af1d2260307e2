#include "weapons/ObjectPool.h"

#include "host/core/Transform.h"
#include "host/physics/RigidBody.h"
#include "host/render/LineRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Renderer.h"
#include "host/render/TrailRenderer.h"

namespace ZelkWeaponSystem {

namespace {
constexpr float kTrailResetTime = 0.01f;  // s the trail stays cleared after a spawn
}  // namespace

void ObjectPool::OnSpawn(host::Vec3 position, host::Vec3 scale, host::Quat rotation, const SpawnTemplate& templ,
                         float lifeTime) {
    if (lifeTime != -1) LifeTime = lifeTime;
    if (renderer) renderer->setEnabled(true);
    Template = templ;
    transform()->setPositionAndRotation(position, rotation);
    transform()->setLocalScale(scale);
    if (rigidBody) {
        rigidBody->setVelocity(host::Vec3{0});
        rigidBody->setAngularVelocity(host::Vec3{0});
    }
    if (lineRenderer) {
        lineRenderer->setPosition(0, position);
        lineRenderer->setPosition(1, position);
    }
    if (particleSystem) particleSystem->play();
    if (trailRenderer) {
        trailRenderer->clear();
        trailRenderer->time = trailTemp;
    }
    Active = true;
    // Activation runs OnEnable, which starts the retire timer of a LifeTime above 0; an object
    // that was still active (a copy taken right after it was made) needs it started here.
    const bool wasActive = sceneObject()->activeSelf();
    sceneObject()->setActive(true);
    if (wasActive && LifeTime > 0) SetDestroy(LifeTime);
    if (trailRenderer) startRoutine(resetTrail());
}

void ObjectPool::OnDestroyed() { Destroying(); }

void ObjectPool::Destroying() {
    if (!sceneObject()) return;
    if (renderer) renderer->setEnabled(false);
    if (rigidBody) {
        rigidBody->setVelocity(host::Vec3{0});
        rigidBody->setAngularVelocity(host::Vec3{0});
    }
    if (lineRenderer) {
        const host::Vec3 here = transform()->position();
        lineRenderer->setPosition(0, here);
        lineRenderer->setPosition(1, here);
    }
    if (particleSystem) particleSystem->stop(true);
    if (trailRenderer) trailRenderer->time = 0;
    sceneObject()->setActive(false);
    Active = false;
    // A parked copy belongs to the pool, not to what it last hung on (a muzzle flash on a
    // launcher), so it is not destroyed with that.
    if (transform()->parent()) transform()->setParent(nullptr, true);
}

void ObjectPool::Destroying(float time) { SetDestroy(time); }

void ObjectPool::SetDestroy(float time) {
    if (isActiveAndEnabled()) startRoutine(setDestrying(time));
}

host::Routine ObjectPool::setDestrying(float time) {
    co_await host::WaitSeconds{time};
    OnDestroyed();
}

host::Routine ObjectPool::resetTrail() {
    trailRenderer->time = -trailTemp;
    co_await host::WaitSeconds{kTrailResetTime};
    if (trailRenderer) trailRenderer->time = trailTemp;
}

void ObjectPool::OnCreate() {
    rigidBody = getComponent<host::RigidBody>();
    lineRenderer = getComponent<host::LineRenderer>();
    trailRenderer = getComponent<host::TrailRenderer>();
    renderer = getComponent<host::Renderer>();
    particleSystem = getComponent<host::ParticleSystem>();
    if (trailRenderer) trailTemp = trailRenderer->time;
}

void ObjectPool::OnEnable() {
    if (LifeTime > 0) SetDestroy(LifeTime);
}

void ObjectPool::reflect(host::Reflector<ObjectPool>& r) { r.field("LifeTime", &ObjectPool::LifeTime); }

}  // namespace ZelkWeaponSystem
