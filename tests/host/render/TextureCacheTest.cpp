// Painted textures are painted at their first read, and once per machine with the asset cache.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "host/content/AssetCache.h"
#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Registers a 16 by 8 striped texture made by a function, reads it back, and counts paintings to
// tell whether a read painted the texels or found them in the cache. Adding the name again drops
// the texture already made, so each read starts afresh. The counter is never reset here, so the
// tests compare differences.
void addStripes(std::uint32_t version) {
    TextureLibrary::add(
        "textures/cache_test_stripes",
        [] {
            return TexturePaint::paint(16, 8, Texture::Wrap::Repeat,
                                       [](int x, int) { return x % 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1); });
        },
        version);
}

// Pixels of a freshly made stripes texture, and how many paintings reading them took.
std::pair<std::vector<std::uint8_t>, std::uint64_t> readStripes(std::uint32_t version) {
    addStripes(version);  // forgets the made texture
    const std::uint64_t before = TexturePaint::paintedCount();
    std::vector<std::uint8_t> pixels = TextureLibrary::get("cache_test_stripes")->pixels();
    // The difference is taken after the pixels were read, since getting the texture alone paints
    // nothing.
    return {pixels, TexturePaint::paintedCount() - before};
}

TEST(TextureCache, TexelsArePaintedAtTheirFirstReadOnly) {
    addStripes(1);
    const std::uint64_t before = TexturePaint::paintedCount();
    const auto texture = TextureLibrary::get("cache_test_stripes");
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 8);
    EXPECT_TRUE(texture->mipmaps);
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(TexturePaint::paintedCount(), before);
    EXPECT_EQ(texture->pixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->pixels().size(), 16u * 8u * 4u);
    EXPECT_EQ(TexturePaint::paintedCount(), before + 1);
}

TEST(TextureCache, TheCacheIsReadOnAHitAndMissesOnANewVersion) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("tb-texture-cache-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const std::vector<std::uint8_t> painted = readStripes(1).first;
    AssetCache::setShared(folder);
    // Version 1 is not in the emptied folder and is painted once, then found and painted 0 times;
    // version 2 misses although its pixels are equal.
    EXPECT_EQ(readStripes(1), std::make_pair(painted, std::uint64_t{1}));
    EXPECT_EQ(readStripes(1), std::make_pair(painted, std::uint64_t{0}));
    EXPECT_EQ(readStripes(2), std::make_pair(painted, std::uint64_t{1}));
    // The shared cache is global, so it is turned off before its folder is removed.
    AssetCache::setShared(std::nullopt);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace host
