#include "ai/Spawner.h"
#include "app/RegisterGameTypes.h"
#include "assets/BattlefieldGround.h"
#include "assets/BattlefieldGroundSnap.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/ai/, and the battlefields' ground pieces they stand on.
void registerAiTypes(host::ComponentRegistry& registry) {
    registry.add<Spawner>("Spawner");
    registry.add<BattlefieldGround>("BattlefieldGround");
    registry.add<BattlefieldGroundSnap>("BattlefieldGroundSnap");
}
