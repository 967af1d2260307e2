#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"

// Shake of the alternate camera rig: a request nearer the camera shakes harder, and the shake
// dies away over a fraction of a second.
class TankCameraEffect final : public host::Behaviour {
public:
    float MaxDistance = 100.0f;    // m beyond which a request does nothing
    host::Vec3 PositionShaker{0};  // this frame's shake offset
    host::Vec3 forcePower{0};

    void Shake(host::Vec3 power, host::Vec3 position);

    static void reflect(host::Reflector<TankCameraEffect>& r);

    // Before the first frame: registers as CameraEffects::CameraFX.
    void OnStart() override;
    // Every frame: the offset.
    void OnUpdate() override;
};
