/*
 * Turns short texture names into full ones and keeps the recipes in the shared asset catalogue,
 * reached through catalog(), which registers the built-in textures before the first add, get or
 * names goes through.
 */
#include "host/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>

#include "host/core/AssetCatalog.h"
#include "host/render/TexturePaint.h"

namespace host {

namespace {

AssetCatalog<Texture>& catalog() {
    static AssetCatalog<Texture>& shared = [&]() -> AssetCatalog<Texture>& {
        auto& c = AssetCatalog<Texture>::shared();
        c.add("textures/white", [] { return Texture::solid(Color(1.0f)); });
        c.add("textures/particle", [] {
            return TexturePaint::paint(32, 32, Texture::Wrap::Clamp, [](int x, int y) {
                float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f) / 16.0f;
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Squaring softens the edge: halfway out the alpha is 0.25, and from radius 16 on
                // it is 0.
                return Color(1.0f, 1.0f, 1.0f, a * a);
            });
        });
        return c;
    }();
    return shared;
}

}  // namespace

void TextureLibrary::add(std::string name, Recipe recipe) {
    std::string full = assetName("textures", name);
    // Wraps the recipe so that its texture is named once made; a null result is passed on as it
    // is.
    catalog().add(full, [full, recipe = std::move(recipe)] {
        std::shared_ptr<Texture> texture = recipe();
        if (texture) texture->setName(full);
        return texture;
    });
}

std::shared_ptr<Texture> TextureLibrary::get(std::string_view name) {
    return catalog().get(assetName("textures", name));
}

std::vector<std::string> TextureLibrary::names() { return catalog().names(); }

}  // namespace host
