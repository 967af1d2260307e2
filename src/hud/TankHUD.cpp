#include "hud/TankHUD.h"

#include "control/Player_controller.h"
#include "host/core/World.h"
#include "hud/MouseLock.h"

void TankHUD::ShowMenu(bool active) {
    if (!GameMenu) return;
    GameMenu->setActive(active);
    ZelkWeaponSystem::MouseLock::MouseLocked(!active);
}

void TankHUD::DoubleShootButtonSetActive(bool Value) {
    if (DoubleShootButton) DoubleShootButton->setActive(Value);
}

void TankHUD::OnStart() {
    if (GameMenu) GameMenu->setActive(false);
    playerController = sceneObject()->world().findFirst<Player_controller>();
}

void TankHUD::reflect(host::Reflector<TankHUD>& r) {
    r.field("playerController", &TankHUD::playerController)
        .field("GameMenu", &TankHUD::GameMenu)
        .field("DoubleShootButton", &TankHUD::DoubleShootButton)
        .field("YouWonPage", &TankHUD::YouWonPage)
        .field("GameOver", &TankHUD::GameOver)
        .field("TimeEnd", &TankHUD::TimeEnd);
}
