#include "app/RegisterGameTypes.h"

#include "control/Player_controller.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/control/.
void registerControlTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<Player_controller>("Player_controller");
}
