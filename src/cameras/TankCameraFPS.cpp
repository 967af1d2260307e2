/*
 * Sets the position from the stored rest place on each update instead of adding to the current
 * one, so shakes do not pile up.
 */
#include "cameras/TankCameraFPS.h"

#include "cameras/TankCamera.h"
#include "host/core/Transform.h"

void TankCameraFPS::OnStart() { positionTemp = transform()->localPosition(); }

void TankCameraFPS::OnUpdate() {
    TankCamera* chase = TankCameraEffects::CameraFX.get();
    if (!chase || chase->isBare()) return;
    transform()->setLocalPosition(positionTemp + chase->PositionShaker);
}
