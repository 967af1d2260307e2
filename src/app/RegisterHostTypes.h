#pragma once

namespace host {
class ComponentRegistry;
}

// Registers every engine component type under its content name "host.<ClassName>", so scenes
// and templates can name them.
void registerHostTypes(host::ComponentRegistry& registry);
