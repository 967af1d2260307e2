/*
 * Gathers the folders' registrations into one call, which registerGameWorldTypes makes after
 * registerHostTypes.
 */
#include "app/RegisterGameTypes.h"

void registerGameTypes(host::ComponentRegistry& registry) {
    // Adds data asset classes, not components, and leaves the registry untouched.
    registerStateTypes(registry);
    registerBattleTypes(registry);
    registerTankTypes(registry);
    registerAiTypes(registry);
    registerWeaponTypes(registry);
    registerControlTypes(registry);
    registerCameraTypes(registry);
    registerHudTypes(registry);
    registerMenuTypes(registry);
    registerSettingsTypes(registry);
    registerUiTypes(registry);
}
