#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

class Tank;

// A trigger at the front (colliderID 2) or rear (3) of the player's tank: while it touches a
// world element the tank may not drive that way.
class TriggerDetection final : public host::Behaviour {
public:
    host::Ref<Tank> currentTank;
    int colliderID = 0;  // 2 front, 3 rear; others do nothing

    static constexpr int kFront = 2;
    static constexpr int kRear = 3;

    void CollidersMethod(bool booleanParameter);

    static void reflect(host::Reflector<TriggerDetection>& r);

    void OnTriggerStay(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;
};
