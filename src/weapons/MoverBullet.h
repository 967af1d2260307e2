#pragma once

#include "host/content/Reflect.h"
#include "host/core/Ref.h"
#include "weapons/WeaponBase.h"

namespace host {
class RigidBody;
}

namespace ZelkWeaponSystem {

// Flies a projectile straight along its forward axis, speeding up to SpeedMax.
class MoverBullet final : public WeaponBase {
public:
    int Lifetime = 0;        // s
    float Speed = 80.0f;     // m/s
    float SpeedMax = 80.0f;  // m/s
    float SpeedMult = 1.0f;  // m/s per s
    float speedTemp = 0;     // m/s at creation
    host::Ref<host::RigidBody> rigidBody;

    static void reflect(host::Reflector<MoverBullet>& r);

    // On creation: caches and the starting speed.
    void OnCreate() override;
    // Before the first frame: the retire timer (or a timed destruction without a pool).
    void OnStart() override;
    // Whenever enabled (each spawn): the starting speed and, pooled, the retire timer.
    void OnEnable() override;
    // Every physics step: moves and speeds up.
    void OnPhysicsStep() override;

private:
    void startRetireTimer();
};

}  // namespace ZelkWeaponSystem
