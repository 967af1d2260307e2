#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/SpawnTemplate.h"

namespace host {
class LineRenderer;
class ParticleSystem;
class Renderer;
class RigidBody;
class TrailRenderer;
}  // namespace host

namespace ZelkWeaponSystem {

// Marks a spawnable template and each of its copies: a copy is either in use (Active) or parked
// (inactive, renderer off) waiting to be taken again by the pool manager.
class ObjectPool : public host::Behaviour {
public:
    bool Active = false;     // in use
    SpawnTemplate Template;  // the template this copy was made from
    float LifeTime = 0;      // s; retires by itself after this time when above 0
    host::Ref<host::RigidBody> rigidBody;
    host::Ref<host::LineRenderer> lineRenderer;
    host::Ref<host::TrailRenderer> trailRenderer;
    host::Ref<host::Renderer> renderer;
    host::Ref<host::ParticleSystem> particleSystem;
    float trailTemp = 0;  // s, the trail's time at creation

    // Puts the copy to use at a pose; lifeTime -1 keeps the copy's own LifeTime.
    virtual void OnSpawn(host::Vec3 position, host::Vec3 scale, host::Quat rotation, const SpawnTemplate& templ,
                         float lifeTime);
    // Retires the copy.
    virtual void OnDestroyed();
    // Retires now: parked, deactivated.
    void Destroying();
    // Retires after time seconds.
    void Destroying(float time);
    void SetDestroy(float time);
    host::Routine setDestrying(float time);

    static void reflect(host::Reflector<ObjectPool>& r);

    // On creation: looks up its sibling components.
    void OnCreate() override;
    // Whenever enabled: a retire timer when LifeTime is above 0.
    void OnEnable() override;

private:
    host::Routine resetTrail();
};

}  // namespace ZelkWeaponSystem
