#include "control/Player_controller.h"

#include "host/core/World.h"
#include "host/ui/Input.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"

namespace {
constexpr const char* kFireButton = "Fire";  // Space and gamepad A
}  // namespace

void Player_controller::FireWeapon() {
    if (TargetTank) TargetTank->FireWeapon();
}

void Player_controller::onShoot() { FireWeapon(); }

void Player_controller::OnStart() { TargetTank = getComponent<Tank>(); }

void Player_controller::OnUpdate() {
    const host::Input* input = sceneObject()->world().service<host::Input>();
    if (GameControl::Instance().autoshoot || (input && input->getButton(kFireButton))) FireWeapon();
}

const host::MethodTable& Player_controller::methods() const {
    static const host::MethodTable table = host::MethodTable::of<Player_controller>(
        {{"FireWeapon", &Player_controller::FireWeapon}, {"onShoot", &Player_controller::onShoot}},
        Behaviour::methods());
    return table;
}
