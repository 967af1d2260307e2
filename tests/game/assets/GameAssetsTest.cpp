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

class GameAssets : public ::testing::Test {
protected:
    // A new fixture is built for each test, so registration runs repeatedly in one process and has
    // to tolerate that.
    GameAssets() { registerGameAssets(); }
};

TEST_F(GameAssets, EveryNameMakesOneSharedTexture) {
    for (const std::string& name : TextureLibrary::names()) {
        auto t = TextureLibrary::get(name);
        ASSERT_TRUE(t) << name;
        // The pointers are compared, not the pixels: a second request must return the very same
        // object.
        EXPECT_EQ(t, TextureLibrary::get(name)) << name;
        // Rows are packed without padding. A 64 by 64 texture with 4 bytes per pixel would hold
        // exactly 16384 bytes.
        EXPECT_EQ(t->pixels().size(), static_cast<std::size_t>(t->width() * t->height() * t->bytesPerPixel()));
    }
    EXPECT_FALSE(TextureLibrary::get("no such texture"));
    // The crosshair is see-through between its ring and its centre dot.
    auto crosshair = TextureLibrary::get("crosshair");
    EXPECT_GT(crosshair->pixel(32, 32).a, 0.9f);
    // Six pixels off in both directions is about 8.5 pixels from the dot, which falls in the gap
    // before the ring.
    EXPECT_LT(crosshair->pixel(26, 26).a, 0.1f);
    EXPECT_EQ(TextureLibrary::get("trackBelt")->wrap, Texture::Wrap::Repeat);
}

TEST_F(GameAssets, StylesDifferAndKeepThePartsTheGameNeeds) {
    ASSERT_GE(TankModels::names().size(), 6u);
    // Sets keep distinct values only, so their sizes tell how many styles really differ.
    std::set<std::size_t> triangleCounts;
    std::set<std::string> bodyColours;
    for (const std::string& name : TankModels::names()) {
        auto model = TankModels::model(name);
        ASSERT_TRUE(model) << name;
        EXPECT_EQ(model, TankModels::model(name));
        triangleCounts.insert(model->triangleCount());
        const ModelPart* turret = model->root.find("Turret");
        ASSERT_TRUE(turret) << name;
        ASSERT_TRUE(turret->find("Gun/Muzzle") || turret->find("Muzzle")) << name;
        for (const char* part :
             {"Hull", "Gun", "SideBand", "TrackLeft", "TrackRight", "WheelsLeft", "WheelsRight", "Wheel0"})
            EXPECT_TRUE(model->root.find(part)) << name << " " << part;
        // Exact equality is intended: the muzzle sits at the gun length itself, measured from the
        // gun, so a style's length and its model cannot drift apart.
        EXPECT_EQ(turret->find("Gun")->find("Muzzle")->position.z, TankModels::style(name)->gunLength) << name;
        EXPECT_EQ(model->root.find("TrackLeft")->material->mainTexture, TextureLibrary::get("trackBelt"));
        // All styles share this one material object, so a change to it shows on every tank.
        EXPECT_EQ(model->root.find("SideBand")->material, MaterialLibrary::get(TankModels::kSideMaterial));
        Color c = model->root.find("Hull")->material->colour;
        // The three channels are joined as text into one key, at six decimals each, because Color
        // is not used as a set element here.
        bodyColours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_GE(triangleCounts.size(), 6u);
    // One key per style means that no two hulls have the same colour.
    EXPECT_EQ(bodyColours.size(), TankModels::names().size());
    EXPECT_FALSE(TankModels::model("no such tank"));
}

// Each catalogue model under the triangle budget near and far, with the running gear of its
// class: tracks round road wheels, a sprocket and an idler, or the tyres of a wheeled carrier.
TEST_F(GameAssets, TankModelsKeepTheirTriangleBudgetAndRunningGear) {
    constexpr std::size_t kBudget = 4000;
    constexpr std::size_t kFarBudget = 1000;
    struct Case {
        const char* style;
        const char* tank;
        bool tracked;
        int roadWheels;
    };
    const Case cases[] = {{"light", "M3A3 Stuart", true, 4},  {"heavy", "M5A1 Stuart", true, 4},
                          {"medium", "M4A1", true, 6},        {"scout", "M4 Duplex", true, 6},
                          {"assault", "M1128 MGS", false, 4}, {"destroyer", "M35 GMC", true, 6}};
    for (const Case& c : cases) {
        auto model = TankModels::model(c.style);
        ASSERT_TRUE(model) << c.tank;
        EXPECT_LE(model->triangleCount(), kBudget) << c.tank;
        EXPECT_LE(model->lodTriangleCount(), kFarBudget) << c.tank;
        // The far model needs less than a third of the near one's triangles, on top of its own
        // budget. With 2400 near, 799 far passes (2397 < 2400) and 800 fails.
        EXPECT_LT(model->lodTriangleCount() * 3, model->triangleCount()) << c.tank;
        const ModelPart* wheels = model->root.find("WheelsLeft");
        // Checked both ways: a tracked tank must have the part and a wheeled one must not.
        EXPECT_EQ(wheels->find("Sprocket") != nullptr, c.tracked) << c.tank;
        EXPECT_EQ(wheels->find("Idler") != nullptr, c.tracked) << c.tank;
        // Wheels are numbered from zero, so four road wheels mean that Wheel3 exists and Wheel4
        // does not. Together the two checks fix the exact number.
        EXPECT_TRUE(wheels->find("Wheel" + std::to_string(c.roadWheels - 1))) << c.tank;
        EXPECT_FALSE(wheels->find("Wheel" + std::to_string(c.roadWheels))) << c.tank;
        // Far away the belts and wheels are not drawn; the hull carries their outline.
        EXPECT_FALSE(model->root.find("TrackLeft")->lodMesh) << c.tank;
        EXPECT_EQ(model->root.find("TrackLeft")->lodDistance, TankModels::kLodDistance) << c.tank;
        EXPECT_TRUE(model->root.find("Hull")->lodMesh) << c.tank;
    }
}

TEST_F(GameAssets, EveryMaterialFileOfTheContentLoads) {
    int files = 0;
    // The directory is read at run time, so a new material file is covered without a change here.
    // Its name is the file name without the extension.
    for (const auto& entry : std::filesystem::directory_iterator(TB_CONTENT_DIR "/assets/materials")) {
        const std::string name = "materials/" + entry.path().stem().string();
        std::string why;
        EXPECT_TRUE(MaterialLibrary::get(name, &why)) << name << ": " << why;
        ++files;
    }
    // An empty directory would otherwise pass without checking anything.
    EXPECT_GT(files, 0);
    EXPECT_EQ(MaterialLibrary::get("materials/TankOlive")->mainTexture, TextureLibrary::get("textures/camouflage"));
}

}  // namespace
}  // namespace host
