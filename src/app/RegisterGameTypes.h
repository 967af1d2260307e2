#pragma once

namespace host {
class ComponentRegistry;
}

// Registers every game component type under its content name ("GameManager",
// "Quorvan.UI.PausePage", ...), so scenes and templates can name them, and the data asset
// classes ("GameSettings").
void registerGameTypes(host::ComponentRegistry& registry);
