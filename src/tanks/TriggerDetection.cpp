/*
 * Turns trigger contacts into permissions on the tank: contact with a tagged world element clears
 * the flag for this trigger's side, and the end of contact sets it again.
 */
#include "tanks/TriggerDetection.h"

#include "host/physics/Collider.h"
#include "tanks/Tank.h"

namespace {
constexpr const char* kWorldElement = "WorldElement";

bool isWorldElement(const host::Collider& collider) {
    return collider.sceneObject() && collider.sceneObject()->compareTag(kWorldElement);
}
}  // namespace

void TriggerDetection::CollidersMethod(bool booleanParameter) {
    if (!currentTank) return;
    if (colliderID == kFront) currentTank->playerMoveForward = booleanParameter;
    if (colliderID == kRear) currentTank->playerMoveBack = booleanParameter;
}

// The block is written again on each stay call, so a flag set to true by leaving one element is
// cleared again while another is still touched.
void TriggerDetection::OnTriggerStay(host::Collider& other) {
    if (isWorldElement(other)) CollidersMethod(false);
}

void TriggerDetection::OnTriggerExit(host::Collider& other) {
    if (isWorldElement(other)) CollidersMethod(true);
}

void TriggerDetection::reflect(host::Reflector<TriggerDetection>& r) {
    r.field("currentTank", &TriggerDetection::currentTank).field("colliderID", &TriggerDetection::colliderID);
}
