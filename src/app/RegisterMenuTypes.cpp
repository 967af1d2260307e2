#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"

// Component types of src/menu/.
void registerMenuTypes([[maybe_unused]] host::ComponentRegistry& registry) {}
