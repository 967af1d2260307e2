#include "tanks/ChooseTankActivate.h"

#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"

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
    // A name without a template places nothing, and the battle never begins its checks.
    if (GameControl::Instance().tankPlayer()) GameControl::Instance().StartGetPlayer = true;
}

void ChooseTankActivate::initTank() {
    host::instantiate(host::TemplateRef{kTemplateFolder + chosenTankName()}, transform()->position(),
                      transform()->rotation());
}
