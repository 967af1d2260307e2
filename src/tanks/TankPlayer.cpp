#include "tanks/TankPlayer.h"

#include "state/GameControl.h"
#include "tanks/Tank.h"

void TankPlayer::OnCreate() {
    tank = getComponent<Tank>();
    GameControl::Instance().tankPlayer(this);
}

void TankPlayer::reflect(host::Reflector<TankPlayer>& r) {
    r.field("IsMine", &TankPlayer::IsMine);
}
