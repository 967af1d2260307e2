/*
 * Keeps StartGetPlayer false from creation until a tank name is chosen, then places that tank at
 * this object's pose and publishes its turret and gun in GameControl. OnCreate starts the routine,
 * which checks the name once per frame and calls initTank when there is one.
 */
#include "tanks/ChooseTankActivate.h"

#include "host/content/Instantiate.h"
#include "host/content/TemplateLibrary.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {
std::string chosenTankName() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    return settings ? settings->currentTankName() : std::string();
}
}  // namespace

void ChooseTankActivate::OnCreate() {
    GameControl::Instance().StartGetPlayer = false;
    startRoutine(WaitTankChoose());
}

host::Routine ChooseTankActivate::WaitTankChoose() {
    while (chosenTankName().empty()) co_await host::NextFrame{};
    initTank();
    GameControl& game = GameControl::Instance();
    // TankPlayer registers itself in its own creation step, so this works only after initTank.
    // Without a registered player the routine ends here and the flag stays false.
    TankPlayer* player = game.tankPlayer();
    if (!player) co_return;
    if (Tank* tank = player->getComponent<Tank>()) {
        game.TankCameraRotation = tank->Turret;
        game.TankCannon = tank->MainGun;
    }
    // Raised last, so whoever sees the flag finds the turret and gun already set.
    game.StartGetPlayer = true;
}

void ChooseTankActivate::initTank() {
    std::string path = kTemplateFolder + chosenTankName();
    if (!host::TemplateLibrary::exists(path)) {
        // A chosen tank without a template would leave the battle waiting for ever: place the
        // default tank instead.
        const std::string fallback = kTemplateFolder + std::string(kDefaultTankName);
        host::log::error("no player tank template \"{}\"; placing \"{}\" instead", path, fallback);
        path = fallback;
    }
    host::instantiate(host::TemplateRef{path}, transform()->position(), transform()->rotation());
}
