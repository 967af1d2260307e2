// The game's asset recipes: painted textures and generated tank looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "assets/GameAssets.h"
#include "host/render/MaterialLibrary.h"
#include "host/render/TankModels.h"
#include "host/render/TextureLibrary.h"

namespace host {
namespace {

// Each test gets a new fixture, so the recipes are registered before its first lookup by name. The
// registration call therefore runs several times in one process.
class GameAssets : public ::testing::Test {
protected:
    GameAssets() { registerGameAssets(); }
};

TEST_F(GameAssets, EveryNameMakesOneSharedTexture) {
    for (const std::string& name : TextureLibrary::names()) {
        auto t = TextureLibrary::get(name);
        ASSERT_TRUE(t) << name;
        // Compares the two handles, not the pixels: the second request has to return the texture
        // already made.
        EXPECT_EQ(t, TextureLibrary::get(name)) << name;
        // Pixels are tightly packed, with no row padding: a 64 by 64 texture at 4 bytes a pixel
        // must hold 16384 bytes.
        EXPECT_EQ(t->pixels().size(), static_cast<std::size_t>(t->width() * t->height() * t->bytesPerPixel()));
    }
    EXPECT_FALSE(TextureLibrary::get("no such texture"));
    // The crosshair is see-through between its ring and its centre dot.
    auto crosshair = TextureLibrary::get("crosshair");
    EXPECT_GT(crosshair->pixel(32, 32).a, 0.9f);
    // This point lies 6 pixels left and 6 up or down from the dot, about 8.5 pixels away on the
    // diagonal.
    EXPECT_LT(crosshair->pixel(26, 26).a, 0.1f);
    EXPECT_EQ(TextureLibrary::get("trackBelt")->wrap, Texture::Wrap::Repeat);
}

TEST_F(GameAssets, StylesDifferAndKeepThePartsTheGameNeeds) {
    ASSERT_GE(TankModels::names().size(), 6u);
    std::set<std::size_t> triangleCounts;
    std::set<std::string> bodyColours;
    for (const std::string& name : TankModels::names()) {
        auto model = TankModels::model(name);
        ASSERT_TRUE(model) << name;
        EXPECT_EQ(model, TankModels::model(name));
        triangleCounts.insert(model->triangleCount());
        const ModelPart* turret = model->root.find("Turret");
        ASSERT_TRUE(turret) << name;
        // Must stop the test on failure, since children[0] is read next. The chain checked is
        // Turret, Gun, Muzzle.
        ASSERT_EQ(turret->children.size(), 1u);
        EXPECT_EQ(turret->children[0].name, "Gun");
        ASSERT_TRUE(turret->children[0].find("Muzzle"));
        for (const char* part : {"Hull", "TrackLeft", "TrackRight", "WheelsLeft", "WheelsRight", "Wheel0"})
            EXPECT_TRUE(model->root.find(part)) << name << " " << part;
        EXPECT_EQ(model->root.find("TrackLeft")->material->mainTexture, TextureLibrary::get("trackBelt"));
        Color c = model->root.find("Hull")->material->colour;
        // Channels are joined as text with six decimals, so (0.5, 0.25, 0) becomes
        // 0.5000000.2500000.000000.
        bodyColours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_GE(triangleCounts.size(), 6u);
    // No two tanks may share a hull colour, while triangle counts may repeat as long as six
    // differ.
    EXPECT_EQ(bodyColours.size(), TankModels::names().size());
    EXPECT_FALSE(TankModels::model("no such tank"));
}

TEST_F(GameAssets, EveryMaterialFileOfTheContentLoads) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TB_CONTENT_DIR "/assets/materials")) {
        // The stem drops the extension, which turns a file name into the key the library expects.
        const std::string name = "materials/" + entry.path().stem().string();
        std::string why;
        EXPECT_TRUE(MaterialLibrary::get(name, &why)) << name << ": " << why;
        ++files;
    }
    // An empty folder would skip the loop and pass without checking a single material.
    EXPECT_GT(files, 0);
    EXPECT_EQ(MaterialLibrary::get("materials/TankOlive")->mainTexture, TextureLibrary::get("textures/camouflage"));
}

}  // namespace
}  // namespace host
