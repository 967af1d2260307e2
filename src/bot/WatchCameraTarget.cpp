/*
 * Hands the player's tank transform to the ChaseCamera beside it, trying again each update until
 * both exist, and once more whenever the camera's target is unset.
 */
#include "bot/WatchCameraTarget.h"

#include "demo/ChaseCamera.h"
#include "host/content/Reflect.h"
#include "state/GameControl.h"
#include "tanks/TankPlayer.h"

void WatchCameraTarget::reflect(host::Reflector<WatchCameraTarget>&) {}

void WatchCameraTarget::OnUpdate() {
    auto* camera = getComponent<ChaseCamera>();
    if (!camera || camera->target) return;
    if (TankPlayer* tank = GameControl::Instance().tankPlayer()) camera->target = tank->transform();
}
