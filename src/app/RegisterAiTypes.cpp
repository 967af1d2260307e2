#include "app/RegisterGameTypes.h"

#include "ai/Spawner.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/ai/.
void registerAiTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<Spawner>("Spawner");
}
