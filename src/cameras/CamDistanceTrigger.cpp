/*
 * Moves a camera rig's offset z from trigger callbacks: a pull-in volume raises it during
 * overlaps, and a release volume starts a routine on exit that lowers it step by step. Colliders
 * outside layerMask are ignored by both.
 */
#include "cameras/CamDistanceTrigger.h"

#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/physics/Collider.h"
#include "host/render/CameraRig.h"

void CamDistanceTrigger::reflect(host::Reflector<CamDistanceTrigger>& r) {
    r.field("colliderID", &CamDistanceTrigger::colliderID).field("mainCam", &CamDistanceTrigger::mainCam);
    r.field("layerMask", &CamDistanceTrigger::layerMask);
}

bool CamDistanceTrigger::counts(const host::Collider& other) const {
    // Each layer is one bit: layer 3 tests the mask against 1 << 3 = 8.
    return (layerMask & (1 << other.sceneObject()->layer())) != 0;
}

void CamDistanceTrigger::OnTriggerStay(host::Collider& other) {
    if (!counts(other)) return;
    if (colliderID == 1) {
        Stay = true;
        if (mainCam && mainCam->offset.z < kPullInLimit) mainCam->offset.z += kPullInSpeed * host::Time::deltaTime();
    } else if (colliderID == 2) {
        Stay = true;
    }
}

void CamDistanceTrigger::OnTriggerExit(host::Collider& other) {
    if (colliderID != 2 || !counts(other)) return;
    // Cleared before the routine starts, because the routine quits while Stay is set. If another
    // counted collider is still inside, its next stay callback sets the flag again and ends the
    // release.
    Stay = false;
    startRoutine(DistanceBalance());
}

host::Routine CamDistanceTrigger::DistanceBalance() {
    if (colliderID != 2) co_return;
    CoroutineLocker = false;
    while (true) {
        if (!mainCam || mainCam->offset.z <= kRestZ || Stay) {
            CoroutineLocker = true;
            co_return;
        }
        co_await host::WaitSeconds{0.01f};
        // The rig may have gone during the wait, so it is tested again before the write.
        if (mainCam) mainCam->offset.z -= kReleaseSpeed * host::Time::deltaTime();
    }
}
