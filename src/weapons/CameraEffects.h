#pragma once

#include "host/core/Math.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

class TankCameraEffect;

// Static holder of the registered camera effect.
class CameraEffects final {
public:
    static inline host::PerWorld<TankCameraEffect> CameraFX;

    // Forwards to CameraFX when one is registered.
    static void Shake(host::Vec3 power, host::Vec3 position);

    CameraEffects() = delete;
};
