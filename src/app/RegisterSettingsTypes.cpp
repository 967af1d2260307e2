/*
 * Adds the sound, music, quality and settings page component classes to the registry under their
 * content names.
 */
#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "settings/GameMusic.h"
#include "settings/PlayerOptionsPanel.h"
#include "settings/QualityLoadinProcess.h"
#include "settings/SettingPage.h"
#include "settings/SoundEffects.h"
#include "settings/SubPage.h"

// Component types of src/settings/.
void registerSettingsTypes(host::ComponentRegistry& registry) {
    registry.add<SoundEffects>("SoundEffects");
    registry.add<GameMusic>("GameMusic");
    // Content must repeat this spelling exactly, since the string is the name it is registered
    // under.
    registry.add<QualityLoadinProcess>("QualityLoadinProcess");
    registry.add<Quorvan::UI::SettingPage>("Quorvan.UI.SettingPage");
    registry.add<PlayerOptionsPanel>("PlayerOptionsPanel");
    registry.add<SubPage>("SubPage");
}
