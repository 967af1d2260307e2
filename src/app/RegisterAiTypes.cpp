#include "ai/NavigatorInstance.h"
#include "ai/Spawner.h"
#include "ai/TankAI.h"
#include "app/RegisterGameTypes.h"
#include "assets/BattlefieldBounds.h"
#include "assets/BattlefieldGround.h"
#include "assets/BattlefieldGroundSnap.h"
#include "bot/AutoplayBot.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/ai/, the battlefields' ground pieces they stand on and the autoplay
// bot's (src/bot/).
void registerAiTypes(host::ComponentRegistry& registry) {
    registry.add<Spawner>("Spawner");
    registry.add<TankAI>("TankAI");
    registry.add<NavigatorInstance>("NavigatorInstance");
    registry.add<BattlefieldGround>("BattlefieldGround");
    registry.add<BattlefieldBounds>("BattlefieldBounds");
    registry.add<BattlefieldGroundSnap>("BattlefieldGroundSnap");
    registry.add<AutoplayBot>("AutoplayBot");
}
