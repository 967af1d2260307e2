#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "settings/SoundEffects.h"

// Component types of src/settings/.
void registerSettingsTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<SoundEffects>("SoundEffects");
}
