#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Texture.h"

namespace host {

// Textures and sprites by name ("textures/grass", "sprites/Padlock"), one shared instance per
// name, made at the first request from a recipe the game registered. A name without a folder
// is in textures/ ("grass" is "textures/grass"). The host registers only what its own
// components fall back on: "textures/white" and "textures/particle". Texels a recipe leaves to
// be painted at their first read are kept in the shared AssetCache under the name, the size and
// the recipe's version (bump it when the recipe paints something else).
class TextureLibrary final {
public:
    using Recipe = std::function<std::shared_ptr<Texture>()>;

    static void add(std::string name, Recipe recipe, std::uint32_t version = 1);
    // Null for a name nobody registered.
    static std::shared_ptr<Texture> get(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace host
