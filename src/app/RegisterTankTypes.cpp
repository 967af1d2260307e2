#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "tanks/ChooseTankActivate.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "tanks/TankTrackAnimation.h"

// Component types of src/tanks/.
void registerTankTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<Tank>("Tank");
    registry.add<TankPlayer>("TankPlayer");
    registry.add<ChooseTankActivate>("ChooseTankActivate");
    registry.add<GarageTankParameters>("GarageTankParameters");
    registry.add<TankTrackAnimation>("TankTrackAnimation");
}
