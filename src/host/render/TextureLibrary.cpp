/*
 * Registers texture recipes in one process-wide catalog and puts the asset cache between a texture
 * and its painter. Work is put off twice: adding a name only stores the recipe, and a texture the
 * recipe makes looks up its texels, or paints them, at their first read.
 */
#include "host/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "host/content/AssetCache.h"
#include "host/core/AssetCatalog.h"
#include "host/render/TexturePaint.h"

namespace host {

namespace {

// The built-in names are registered while the static initialises, so they are present before add,
// get or names can reach the catalog.
AssetCatalog<Texture>& catalog() {
    static AssetCatalog<Texture>& shared = [&]() -> AssetCatalog<Texture>& {
        auto& c = AssetCatalog<Texture>::shared();
        c.add("textures/white", [] { return Texture::solid(Color(1.0f)); });
        c.add("textures/particle", [] {
            return TexturePaint::paint(32, 32, Texture::Wrap::Clamp, [](int x, int y) {
                // The half texel measures from texel centres: at (24, 16) d is about 0.53, so
                // alpha is 0.47 squared, about 0.22.
                float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f) / 16.0f;
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                return Color(1.0f, 1.0f, 1.0f, a * a);
            });
        });
        return c;
    }();
    return shared;
}

// Reads the texels from the shared cache when it holds them, else paints and stores them there.
Texture::Painter cachedPainter(Texture::Painter paint, std::uint32_t version) {
    return [paint = std::move(paint), version](const Texture& texture, std::vector<std::uint8_t>& pixels) {
        AssetCache* cache = AssetCache::shared();
        if (!cache) return paint(texture, pixels);
        // Built when the painter runs, from the texture itself, so the name must be set by then.
        const std::string key =
            fmt::format("{}@{}x{}x{}", texture.name(), texture.width(), texture.height(), texture.bytesPerPixel());
        // An entry of another byte count is passed over, since pixels must keep the size the
        // texture gave it.
        if (auto bytes = cache->load(key, version); bytes && bytes->size() == pixels.size()) {
            pixels = std::move(*bytes);
            return;
        }
        paint(texture, pixels);
        cache->store(key, version, pixels);
    };
}

}  // namespace

void TextureLibrary::add(std::string name, Recipe recipe, std::uint32_t version) {
    std::string full = assetName("textures", name);
    catalog().add(full, [full, recipe = std::move(recipe), version] {
        std::shared_ptr<Texture> texture = recipe();
        if (!texture) return texture;
        texture->setName(full);
        // A recipe that filled its pixels itself has no painter to wrap and bypasses the cache.
        if (!texture->painted()) texture->setPainter(cachedPainter(texture->takePainter(), version));
        return texture;
    });
}

std::shared_ptr<Texture> TextureLibrary::get(std::string_view name) {
    return catalog().get(assetName("textures", name));
}

std::vector<std::string> TextureLibrary::names() { return catalog().names(); }

}  // namespace host
