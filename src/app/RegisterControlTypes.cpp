/*
 * Makes the player's control components available to content, each under its bare class name.
 */
#include "app/RegisterGameTypes.h"

#include "control/FixedJoystick.h"
#include "control/FloatingJoystick.h"
#include "control/HeadRotation.h"
#include "control/Player_controller.h"
#include "control/PointerClicker.h"
#include "control/TankAutoSight.h"
#include "control/TankController.h"
#include "control/TankTouchSight.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/control/.
void registerControlTypes(host::ComponentRegistry& registry) {
    registry.add<Player_controller>("Player_controller");
    registry.add<TankController>("TankController");
    registry.add<PointerClicker>("PointerClicker");
    // Not the engine's class of the same name, which is registered as "host.FloatingJoystick"; the
    // prefix alone tells content which one it gets. The same goes for FixedJoystick below.
    registry.add<FloatingJoystick>("FloatingJoystick");
    registry.add<FixedJoystick>("FixedJoystick");
    registry.add<TankTouchSight>("TankTouchSight");
    registry.add<HeadRotation>("HeadRotation");
    registry.add<TankAutoSight>("TankAutoSight");
}
