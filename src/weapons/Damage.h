#pragma once

#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/DamageBase.h"

namespace host {
struct Collision;
struct RaycastHit;
}  // namespace host

namespace ZelkWeaponSystem {

class ObjectPool;

// The damage carrier of a projectile: sweeps the path it flew each frame with a ray (RayChecker),
// goes off on contact (HitedActive) or when its fuse (TimeActive) burns down, harms what it
// struck on the damageable layer and leaves its hit effect.
class Damage final : public DamageBase {
public:
    bool RayChecker = false;
    bool HitedActive = true;
    float TimeActive = 0;  // s fuse
    float timetemp = 0;    // game time the fuse started
    host::Ref<ObjectPool> objPool;
    host::Vec3 prevpos{0};

    static constexpr int kDamageableLayer = 10;
    static constexpr float kEffectLifeTime = 3.0f;  // s

    // Goes off at its own position (the argument is not used).
    void Active(host::Vec3 position);
    void NormalDamage(const host::RaycastHit& hit);
    void NormalDamage(const host::Collision& collision);

    static void reflect(host::Reflector<Damage>& r);

    // On creation: own pool entry.
    void OnCreate() override;
    // Whenever enabled (each spawn): sweep origin and fuse start.
    void OnEnable() override;
    // Every frame: the ray sweep and the fuse.
    void OnUpdate() override;
    // On contact: harms and goes off unless told otherwise.
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    bool parked() const;
    void harm(host::SceneObject& struck);
};

}  // namespace ZelkWeaponSystem
