#pragma once

#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/DamageBase.h"

namespace host {
class LineRenderer;
}

namespace ZelkWeaponSystem {

class ObjectPool;

// An instant shot: one ray along the shot's forward axis; the object only shows the trail to the
// end point and the hit effect there.
class RayShoot final : public DamageBase {
public:
    int Range = 0;  // m
    host::Vec3 AimPoint{0};
    SpawnTemplate Explosion;  // hit effect
    float LifeTime = 0;       // s until the shot object is retired
    host::Ref<host::LineRenderer> Trail;
    host::Ref<ObjectPool> objPool;
    bool actived = false;  // true after the first shot

    static void reflect(host::Reflector<RayShoot>& r);

    void OnCreate() override;
    // Before the first frame: the first shot.
    void OnStart() override;
    // Whenever enabled (each reuse from the pool): shoots again, in its next update.
    void OnEnable() override;
    void OnUpdate() override;

private:
    void shoot();
    bool pendingShot_ = false;  // a reuse waits for its owner to be set
};

}  // namespace ZelkWeaponSystem

// Notes
// - A reused shot fires in its first update rather than while being enabled: the launcher sets
//   Owner and the tags right after the pool enables the copy, and a shot fired before that would
//   harm (and credit) in the name of the copy's previous owner.
