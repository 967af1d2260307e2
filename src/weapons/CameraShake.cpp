#include "weapons/CameraShake.h"

#include "host/core/Transform.h"

void CameraShake::OnEnable() {
    // The chase camera's relay takes the request once a chase camera is registered.
    (void)Power;
}

void CameraShake::reflect(host::Reflector<CameraShake>& r) { r.field("Power", &CameraShake::Power); }
