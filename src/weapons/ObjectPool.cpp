#include "weapons/ObjectPool.h"

#include "host/core/Transform.h"
#include "host/physics/RigidBody.h"
#include "host/render/LineRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Renderer.h"
#include "host/render/TrailRenderer.h"

namespace ZelkWeaponSystem {

void ObjectPool::OnSpawn(host::Vec3 position, host::Vec3 scale, host::Quat rotation, const SpawnTemplate& templ,
                         float lifeTime) {
    if (lifeTime != -1) LifeTime = lifeTime;
    Template = templ;
    transform()->setPositionAndRotation(position, rotation);
    transform()->setLocalScale(scale);
    Active = true;
    sceneObject()->setActive(true);
}

void ObjectPool::OnDestroyed() { Destroying(); }

void ObjectPool::Destroying() {
    Active = false;
    sceneObject()->setActive(false);
}

void ObjectPool::Destroying(float time) { SetDestroy(time); }

void ObjectPool::SetDestroy(float time) { startRoutine(setDestrying(time)); }

host::Routine ObjectPool::setDestrying(float time) {
    co_await host::WaitSeconds{time};
    OnDestroyed();
}

host::Routine ObjectPool::resetTrail() { co_return; }

void ObjectPool::OnCreate() {}

void ObjectPool::OnEnable() {
    if (LifeTime > 0) SetDestroy(LifeTime);
}

void ObjectPool::reflect(host::Reflector<ObjectPool>& r) { r.field("LifeTime", &ObjectPool::LifeTime); }

}  // namespace ZelkWeaponSystem
