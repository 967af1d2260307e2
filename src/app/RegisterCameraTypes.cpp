#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"

// Component types of src/cameras/.
void registerCameraTypes([[maybe_unused]] host::ComponentRegistry& registry) {}
