#pragma once

namespace host {
class ComponentRegistry;
}

// Registers every game component type under its content name ("GameManager",
// "Quorvan.UI.PausePage", ...), so scenes and templates can name them, and the data asset
// classes ("GameSettings").
void registerGameTypes(host::ComponentRegistry& registry);

// One function a game folder, each in its own file (RegisterTankTypes.cpp for src/tanks/, ...).
void registerStateTypes(host::ComponentRegistry& registry);
void registerBattleTypes(host::ComponentRegistry& registry);
void registerTankTypes(host::ComponentRegistry& registry);
void registerAiTypes(host::ComponentRegistry& registry);
void registerWeaponTypes(host::ComponentRegistry& registry);
void registerControlTypes(host::ComponentRegistry& registry);
void registerCameraTypes(host::ComponentRegistry& registry);
void registerHudTypes(host::ComponentRegistry& registry);
void registerMenuTypes(host::ComponentRegistry& registry);
void registerSettingsTypes(host::ComponentRegistry& registry);
void registerUiTypes(host::ComponentRegistry& registry);
