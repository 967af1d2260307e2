#pragma once

#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/WeaponBase.h"

namespace host {
class RigidBody;
}

namespace ZelkWeaponSystem {

class Damage;

// A guided missile: flies with jitter, homes on its target, finds targets by itself as a seeker,
// and detonates half a second before its pool timer would retire it.
class MoverMissile final : public WeaponBase {
public:
    float Damping = 3.0f;              // turn rate towards the target
    float Speed = 80.0f;               // m/s
    float SpeedMax = 80.0f;            // m/s
    float SpeedMult = 1.0f;            // m/s per s
    host::Vec3 Noise{20, 20, 20};      // m/s of random velocity per axis
    float TargetLockDirection = 0.5f;  // minimum cosine to keep a target
    int DistanceLock = 70;             // m, self-search range
    int DurationLock = 40;             // frames between self-searches
    bool Seeker = false;
    float LifeTime = 5.0f;  // s
    bool locked = false;
    int timetorock = 0;   // frames since the last search
    float timeCount = 0;  // game time of launch
    float speedTemp = 0;
    host::Ref<host::RigidBody> thisRb;
    host::Ref<Damage> damage;

    static constexpr float kDetonateEarly = 0.5f;  // s before the pool timer

    static void reflect(host::Reflector<MoverMissile>& r);

    void OnCreate() override;
    void OnStart() override;
    // Whenever enabled (each spawn): no target, starting speed, launch time, retire timer.
    void OnEnable() override;
    // Every physics step: velocity with jitter; speeds up.
    void OnPhysicsStep() override;
    // Every frame: self-detonation, homing, target search.
    void OnUpdate() override;

private:
    bool pooled() const;
};

}  // namespace ZelkWeaponSystem

// Notes
// - Velocity is forward x Speed in m/s (then the jitter); a velocity scaled by the step time as
//   well would crawl at a fiftieth of its speed under a jitter of 20.
