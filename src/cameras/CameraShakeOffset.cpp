/*
 * Reads the shake from CameraEffects::CameraFX, a relay separate from the TankCameraEffects one
 * that TankCamera registers with.
 */
#include "cameras/CameraShakeOffset.h"

#include "weapons/CameraEffects.h"
#include "weapons/TankCameraEffect.h"

host::Vec3 cameraShakeOffset() {
    const TankCameraEffect* effect = CameraEffects::CameraFX.get();
    return effect ? effect->PositionShaker : host::Vec3(0.0f);
}
