#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"

// Component types of src/weapons/.
void registerWeaponTypes([[maybe_unused]] host::ComponentRegistry& registry) {}
