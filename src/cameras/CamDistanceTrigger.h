#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class CameraRig;
template <class T>
class Reflector;
}  // namespace host

// A trigger volume of the chase camera. The pull-in volume (colliderID 1) pulls the view toward
// the tank while it overlaps something; the release volume (colliderID 2) lets the view creep
// back out once it is free again.
class CamDistanceTrigger final : public host::Behaviour {
public:
    int colliderID = 0;                  // 1 pull-in, 2 release; any other value does nothing
    host::Ref<host::CameraRig> mainCam;  // the rig whose offset z this volume moves
    bool CoroutineLocker = false;        // a release has finished
    int othersCount = 0;                 // not read
    bool Stay = false;                   // an overlap was seen and has not ended
    int layerMask = ~0;                  // layers whose colliders count; content leaves out the player tank's

    static constexpr float kPullInSpeed = 8.0f;   // m/s of offset z
    static constexpr float kPullInLimit = 10.0f;  // m of offset z
    static constexpr float kReleaseSpeed = 3.0f;  // m/s of offset z
    static constexpr float kRestZ = 0.1f;         // m; a release stops within this of 0

    static void reflect(host::Reflector<CamDistanceTrigger>& r);

    // Every physics step, once for each collider overlapping the volume.
    void OnTriggerStay(host::Collider& other) override;
    // When an overlap ends: the release volume starts letting the view back out.
    void OnTriggerExit(host::Collider& other) override;

private:
    host::Routine DistanceBalance();
    bool counts(const host::Collider& other) const;
};
