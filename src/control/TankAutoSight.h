#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
}
class HeadRotation;

// The player tank's automatic sight: ten times a second it picks the nearest enemy standing in
// the middle band of the current camera's view and publishes it as the battle's target (the
// crosshair turns red, the gun head aims at it). It never fires.
class TankAutoSight final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> target;  // the chosen enemy, or none
    float MaxDistance = 0;                // m in front of the camera
    bool FindEnemy = true;                // this frame's copy of the battle state's findEnemy
    host::Ref<HeadRotation> _headRotation;
    std::vector<host::Ref<host::SceneObject>> Enemys;  // the one snapshot the scans walk

    static constexpr float kWarmUp = 3.0f;      // s before the snapshot
    static constexpr float kScanPeriod = 0.1f;  // s
    static constexpr double kBandLow = 0.4;     // viewport x, compared in double precision
    static constexpr double kBandHigh = 0.6;

    static void reflect(host::Reflector<TankAutoSight>& r);

    // On creation: binds the gun head and starts scanning after the warm-up.
    void OnCreate() override;
    // After all updates: hands the target to the gun head.
    void OnLateUpdate() override;

    // One scan of the snapshot through the current camera.
    void scan();

    // Destroyed, parked in a pool or dead: never a target.
    static bool gone(const host::Ref<host::SceneObject>& enemy);

private:
    host::Routine EnemyScaner();

    host::Ref<host::SceneObject> traced_;  // the target last written to the run trace
};
