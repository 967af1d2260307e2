/*
 * Registers the classes of the run's shared data, which are data assets and not components.
 */
#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "host/content/DataAssets.h"
#include "state/GameSettings.h"
#include "state/GameplayData.h"
#include "state/PlayerData.h"
#include "state/UIInputData.h"

// Component types of src/state/.
void registerStateTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    // Goes to DataAssets through a static call, so the registry stays unused. The name drops the
    // Quorvan namespace, unlike the component names.
    host::DataAssets::add<Quorvan::GameSettings>("GameSettings");
    host::DataAssets::add<Quorvan::GameplayData>("GameplayData");
    host::DataAssets::add<Quorvan::PlayerData>("PlayerData");
    host::DataAssets::add<Quorvan::UIInputData>("UIInputData");
}
