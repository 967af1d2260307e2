#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// Places the chosen player tank at this object's pose: the template "PlayerTanks/<tank name>".
class ChooseTankActivate final : public host::Behaviour {
public:
    static constexpr const char* kTemplateFolder = "PlayerTanks/";
    static constexpr const char* kDefaultTankName = "Tank_player (5)";  // the starter tank

    // Waits for a chosen tank name, then places the tank.
    host::Routine WaitTankChoose();
    void initTank();

    static void reflect(host::Reflector<ChooseTankActivate>& r) { (void)r; }

    // On creation: the battle waits for the player until the tank is placed.
    void OnCreate() override;
};
