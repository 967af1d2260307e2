/*
 * Sends one shake request with Power and the object's own position on each enabling.
 */
#include "weapons/CameraShake.h"

#include "cameras/TankCamera.h"
#include "host/core/Transform.h"

void CameraShake::OnEnable() { TankCameraEffects::Shake(Power, transform()->position()); }

void CameraShake::reflect(host::Reflector<CameraShake>& r) { r.field("Power", &CameraShake::Power); }
