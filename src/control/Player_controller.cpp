#include "control/Player_controller.h"

#include "tanks/Tank.h"

void Player_controller::OnStart() { TargetTank = getComponent<Tank>(); }
