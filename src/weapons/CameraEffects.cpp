/*
 * Passes a shake request to the registered effect, or drops it.
 */
#include "weapons/CameraEffects.h"

#include "weapons/TankCameraEffect.h"

void CameraEffects::Shake(host::Vec3 power, host::Vec3 position) {
    if (CameraFX) CameraFX->Shake(power, position);
}
