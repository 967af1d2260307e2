// Real frames through OpenGL ES under Xvfb (or SDL's offscreen driver without a display).
#include <gtest/gtest.h>

#include "assets/GameAssets.h"

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/GlDevice.h"
#include "host/render/Gui.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ModelBuilder.h"
#include "host/render/Primitives.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSystem.h"
#include "host/render/TankModels.h"
#include "host/render/TextureLibrary.h"
#include "host/render/Window.h"

namespace host {
namespace {

// Renders small scenes with the real GL device and judges them by colour: averages over bands of
// rows for sky and ground, single pixels for the objects. One window serves the whole suite, while
// each test gets its own world, render system and device. A test fills the world, asks for a
// capture, ticks and reads the image. The checks compare channels or use wide limits instead of
// exact colours, which leaves room for differences between drivers.
struct Average {
    float r = 0, g = 0, b = 0;
};

// Mean colour of a band of rows, 0..255.
Average band(const Screenshot& shot, float fromY, float toY) {
    Average a;
    int count = 0;
    // Both bounds are fractions of the height from the top, with the end row left out: 0 to 0.15
    // of 360 rows reads rows 0 to 53. Every fourth column is enough for a mean. The band must span
    // at least one row, because the sums are divided by the count.
    for (int y = static_cast<int>(fromY * shot.height); y < static_cast<int>(toY * shot.height); ++y) {
        for (int x = 0; x < shot.width; x += 4) {
            const std::uint8_t* p = shot.at(x, y);
            a.r += p[0];
            a.g += p[1];
            a.b += p[2];
            ++count;
        }
    }
    a.r /= count;
    a.g /= count;
    a.b /= count;
    return a;
}

class RenderScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL looks at this variable when video starts, so it must be set before the window opens.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.vsync = false;
        // The suite owns the raw pointer until TearDownTestSuite deletes it. If it is null, the
        // assertion in SetUp fails each test before its body runs.
        window = Window::open(settings).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        registerGameAssets();  // the game's own textures and tank looks
        ASSERT_TRUE(window) << "no window or GL context";
        auto device = GlDevice::create();
        ASSERT_TRUE(device);
        // The render system gets a plain pointer to the window, which outlives each test's world.
        system = &world.addService<RenderSystem>(world, std::move(device), window);
        QualitySettings::setLevel(4);
    }

    // Terrain to the horizon, a sky, a sun, a box ahead and a tank beside it.
    void buildScene() {
        SceneObject& eye = world.createObject("eye");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 3, -10});
        // Looking 8 degrees down from a height of 3, the middle of the view passes z = 4 at 3 - 14
        // * tan(8) = 1.03, inside the box that stands from 0 to 3. The checks at pixel (320, 190)
        // rely on this.
        eye.transform().setEulerAngles({8, 0, 0});
        camera = &eye.addComponent<Camera>();
        world.createObject("sun").addComponent<Light>().transform()->setEulerAngles({50, 30, 0});

        auto grass = std::make_shared<Material>(Color(1.0f), TextureLibrary::get("textures/grass"));
        grass->mainTextureScale = {40, 40};
        SceneObject& ground = world.createObject("ground");
        ground.addComponent<MeshRenderer>(Primitives::plane({2000, 2000}, 4), grass);

        auto crate = std::make_shared<Material>(Color(0.9f, 0.2f, 0.2f, 1.0f));
        SceneObject& box = world.createObject("box");
        box.transform().setPosition({0, 1.5f, 4});
        box.transform().setEulerAngles({0, 30, 0});
        box.addComponent<MeshRenderer>(Primitives::box({3, 3, 3}), crate);

        SceneObject& tank = ModelBuilder::instantiate(world, *TankModels::model("medium"));
        tank.transform().setPosition({-5, 0, 6});
        tank.transform().setEulerAngles({0, -40, 0});
    }

    Screenshot frame() {
        // The request has to come first: the picture is taken during the tick, and lastCapture
        // only hands over the finished one.
        system->requestCapture();
        world.tick(1.0f / 60.0f);
        return system->lastCapture();
    }

    static Window* window;
    World world;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

Window* RenderScreenTest::window = nullptr;

TEST_F(RenderScreenTest, SkyAboveTerrainBelowAndTheBoxInTheMiddle) {
    buildScene();
    Screenshot shot = frame();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 360);
    Average sky = band(shot, 0.0f, 0.15f);
    Average ground = band(shot, 0.85f, 1.0f);
    EXPECT_GT(sky.b, 120.0f);
    EXPECT_GT(sky.b, sky.r + 20.0f);
    EXPECT_GT(ground.g, ground.b + 15.0f);
    EXPECT_GT(ground.g, ground.r);
    const std::uint8_t* centre = shot.at(320, 190);
    EXPECT_GT(centre[0], centre[1] + 40);  // the red box
    EXPECT_GT(system->stats().drawCalls, 3);
    EXPECT_GT(system->stats().shadowDrawCalls, 0);

    auto path = std::filesystem::temp_directory_path() / "render_screen_test.png";
    system->requestScreenshot(path.string());
    world.tick(1.0f / 60.0f);
    int w = 0, h = 0, n = 0;
    // The tick above wrote the file, so it can be loaded at once. Asking for 4 channels makes
    // png[0] and png[2] the red and blue of the first pixel.
    stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(w, 640);
    // The PNG's first row is the top of the screen: sky.
    EXPECT_GT(png[2], png[0]);
    stbi_image_free(png);
}

TEST_F(RenderScreenTest, EveryQualityLevelDrawsTheSameScene) {
    buildScene();
    // Low levels render the scene smaller and scale it up, but the capture keeps the window's
    // size, so the same pixels can be checked at each level.
    for (int level = 0; level < QualitySettings::count(); ++level) {
        QualitySettings::setLevel(level);
        Screenshot shot = frame();
        Average sky = band(shot, 0.0f, 0.15f);
        Average ground = band(shot, 0.85f, 1.0f);
        EXPECT_GT(sky.b, sky.r + 20.0f) << level;
        EXPECT_GT(ground.g, ground.b + 15.0f) << level;
        const std::uint8_t* centre = shot.at(320, 190);
        EXPECT_GT(centre[0], centre[1] + 40) << level;
    }
}

// A GPU without multisampling smooths edges with the filter pass: the scene still shows, and
// the box's outline gets blended pixels.
TEST_F(RenderScreenTest, TheEdgeFilterStandsInForMultisampling) {
    // The cast holds because SetUp created the device as a GlDevice.
    static_cast<GlDevice&>(system->device()).limitSamples(0);
    buildScene();
    QualitySettings::setLevel(4);
    Screenshot shot = frame();
    Average sky = band(shot, 0.0f, 0.15f);
    EXPECT_GT(sky.b, sky.r + 20.0f);
    const std::uint8_t* centre = shot.at(320, 190);
    EXPECT_GT(centre[0], centre[1] + 40);
}

// Models share their meshes across worlds (the tank catalogue's): a mesh first drawn by another
// device, since destroyed, must still be drawn where this world puts it, not with the matrices
// that device last uploaded.
TEST_F(RenderScreenTest, AMeshDrawnByAnEarlierDeviceIsDrawnWhereThisWorldPutsIt) {
    // Both worlds must draw the very same mesh object, so it is made once, outside them.
    static const auto shared = Primitives::box({3, 3, 3});
    const auto red = std::make_shared<Material>(Color(0.9f, 0.2f, 0.2f, 1.0f));
    auto scene = [&](World& w, Vec3 boxAt) {
        SceneObject& eye = w.createObject("eye");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 3, -10});
        eye.transform().setEulerAngles({8, 0, 0});
        eye.addComponent<Camera>();
        w.createObject("sun").addComponent<Light>().transform()->setEulerAngles({50, 30, 0});
        SceneObject& box = w.createObject("box");
        box.transform().setPosition(boxAt);
        box.addComponent<MeshRenderer>(shared, red);
    };
    {
        // This scope ends before the fixture's world draws, which destroys the earlier world and
        // its device while the window and the mesh live on.
        World earlier;
        auto device = GlDevice::create();
        ASSERT_TRUE(device);
        auto& render = earlier.addService<RenderSystem>(earlier, std::move(device), window);
        scene(earlier, {-40, 1.5f, 40});  // far to the left, out of the picture's centre
        render.requestCapture();
        earlier.tick(1.0f / 60.0f);
    }
    scene(world, {0, 1.5f, 4});
    Screenshot shot = frame();
    const std::uint8_t* centre = shot.at(320, 190);
    EXPECT_GT(centre[0], centre[1] + 40) << "the box is not in the middle";
}

TEST_F(RenderScreenTest, SightCameraAndGuiDrawOverTheMainView) {
    buildScene();
    SceneObject& sightObject = world.createObject("sight");
    sightObject.transform().setPosition({0, 60, 4});
    sightObject.transform().setEulerAngles({90, 0, 0});  // straight down on the box
    Camera& sight = sightObject.addComponent<Camera>();
    // The rectangle counts from the bottom left: x from 480 to 640 and the top 90 rows of the
    // picture, so its centre is pixel (560, 45).
    sight.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    sight.depth = 1;
    // From 57 above the top of the box, 10 degrees show 2 * 57 * tan(5), about 10 units, so the
    // box, 3 wide, fills the middle and leaves a border.
    sight.fieldOfView = 10.0f;
    sight.clearFlags = ClearMode::SolidColour;
    sight.backgroundColor = {0, 0, 0, 1};
    // 2D positions count from the top left, unlike the camera's rectangle: this square runs from
    // (10, 300) to (50, 340) and is probed at its centre, (30, 320).
    system->addOverlayPainter([](DrawList2D& list) { list.addRect({10, 300, 40, 40}, {0, 0, 1, 1}); });
    struct Crosshair final : Behaviour {
        void OnGui() override {
            Gui::setColor({0, 1, 0, 1});
            Gui::drawTexture({20, 20, 64, 64}, *TextureLibrary::get("textures/white"));
        }
    };
    world.createObject("hud").addComponent<Crosshair>();
    world.tick(1.0f / 60.0f);  // the behaviour starts
    Screenshot shot = frame();
    // Top-right quarter: the box seen from above fills the sight's centre.
    const std::uint8_t* sightCentre = shot.at(560, 45);
    EXPECT_GT(sightCentre[0], sightCentre[1] + 40);
    const std::uint8_t* gui = shot.at(50, 50);
    EXPECT_GT(gui[1], 200);
    EXPECT_LT(gui[0], 40);
    const std::uint8_t* overlay = shot.at(30, 320);
    EXPECT_GT(overlay[2], 200);
    EXPECT_LT(overlay[1], 40);
}

}  // namespace
}  // namespace host
