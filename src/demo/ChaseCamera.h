#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
}

// Follows a target from behind and above, easing after it, looking a little over it.
class ChaseCamera final : public host::Behaviour {
public:
    host::Ref<host::Transform> target;
    float distance = 11.0f;   // m behind
    float height = 4.5f;      // m above
    float lookHeight = 1.5f;  // m above the target the camera looks at
    float followRate = 4.0f;  // 1/s; higher catches up faster

    static void reflect(host::Reflector<ChaseCamera>& r);

    // Once, before the first update: starts in place.
    void OnStart() override;
    // After the movers' updates: eases toward the place behind the target.
    void OnLateUpdate() override;

private:
    void follow(float blend);
};
