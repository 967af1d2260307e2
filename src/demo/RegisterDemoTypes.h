#pragma once

namespace host {
class ComponentRegistry;
}

// Registers the demo scene's behaviours under their class names.
void registerDemoTypes(host::ComponentRegistry& registry);
