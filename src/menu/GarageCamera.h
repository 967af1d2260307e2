#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Transform;
}

// The garage camera: keeps looking at the platform and turns it slowly.
class GarageCamera final : public host::Behaviour {
public:
    host::Ref<host::Transform> target;  // the platform
    float damping = 10.0f;              // degrees per second of idle turning

    static void reflect(host::Reflector<GarageCamera>& r);

    // After all per-frame work: looks at the platform, then turns it.
    void OnLateUpdate() override;
};
