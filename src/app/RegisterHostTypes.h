#pragma once

namespace host {
class ComponentRegistry;
}

// Registers every engine component type under its content name "host.<ClassName>", so scenes
// and templates can name them.
void registerHostTypes(host::ComponentRegistry& registry);

// Registers the game's named assets (textures, sounds, tank looks, meshes; src/assets) with the
// host's libraries, so content can name them. registerHostTypes calls it.
void registerAssets();
