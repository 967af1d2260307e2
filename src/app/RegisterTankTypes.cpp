/*
 * Makes the tank components, and several helpers that come with the same headers, available to
 * content. Each is registered under its bare class name.
 */
#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "tanks/ChooseTankActivate.h"
#include "tanks/Destroyer.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/HitMultiplier.h"
#include "tanks/LifeTime.h"
#include "tanks/Markers.h"
#include "tanks/NewTankAdaptation.h"
#include "tanks/Tank.h"
#include "tanks/TankIsDead.h"
#include "tanks/TankModelParts.h"
#include "tanks/TankNightMode.h"
#include "tanks/TankPlayer.h"
#include "tanks/TankTrackAnimation.h"
#include "tanks/TriggerDetection.h"

// Component types of src/tanks/.
void registerTankTypes(host::ComponentRegistry& registry) {
    registry.add<Tank>("Tank");
    // Names are compared whole, so "Tank" and "TankPlayer" do not get in each other's way.
    registry.add<TankPlayer>("TankPlayer");
    registry.add<ChooseTankActivate>("ChooseTankActivate");
    registry.add<GarageTankParameters>("GarageTankParameters");
    registry.add<TankTrackAnimation>("TankTrackAnimation");
    registry.add<TankModelParts>("TankModelParts");
    registry.add<TankNightMode>("TankNightMode");
    registry.add<NewTankAdaptation>("NewTankAdaptation");
    registry.add<TankIsDead>("TankIsDead");
    registry.add<TriggerDetection>("TriggerDetection");
    registry.add<HitMultiplier>("HitMultiplier");
    registry.add<LifeTime>("LifeTime");
    registry.add<Destroyer>("Destroyer");
    // ObjectSpawner and the five classes after it have no header of their own in the include list;
    // they are declared through one of the others. An include that looks unused, such as
    // Markers.h, may be the one these lines need.
    registry.add<ObjectSpawner>("ObjectSpawner");
    registry.add<Warfactory>("Warfactory");
    registry.add<Adversting>("Adversting");
    registry.add<BattlePage>("BattlePage");
    registry.add<CommonOnScreenControl>("CommonOnScreenControl");
    registry.add<JoystickControl>("JoystickControl");
}
