#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"

// On an effect template: each time the effect appears it asks the chase camera to shake.
class CameraShake final : public host::Behaviour {
public:
    host::Vec3 Power{0, 1, 0};

    static void reflect(host::Reflector<CameraShake>& r);

    // Whenever enabled (each spawn): the shake request.
    void OnEnable() override;
};
