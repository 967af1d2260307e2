#include "tanks/TankPlayer.h"

#include "host/render/Camera.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"

void TankPlayer::OnCreate() {
    tank = getComponent<Tank>();
    GameControl& game = GameControl::Instance();
    // A player's tank placed in the scene, not by the tank chooser, is aimed and sighted too.
    if (tank) {
        game.TankCameraRotation = tank->Turret;
        game.TankCannon = tank->MainGun;
    }
    game.FpsCamera = FpsCamera;
    game.tankPlayer(this);
}

void TankPlayer::reflect(host::Reflector<TankPlayer>& r) {
    r.field("IsMine", &TankPlayer::IsMine).field("FpsCamera", &TankPlayer::FpsCamera);
}
