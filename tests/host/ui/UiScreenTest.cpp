// The UI through the real renderer: OpenGL ES under Xvfb (or SDL's offscreen driver).
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestWorld.h"
#include "host/render/Camera.h"
#include "host/render/GlDevice.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/render/Window.h"
#include "host/ui/CanvasCamera.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

using namespace host;
using Place = UiBuilder::Place;

namespace {

class CameraProjection final : public CanvasCamera {
public:
    explicit CameraProjection(const Camera& camera) : camera_(camera) {}
    Vec3 worldToScreenPoint(Vec3 world) const override { return camera_.worldToScreenPoint(world); }

private:
    const Camera& camera_;
};

// Pixels (0..255) of a screenshot region that pass a test, as a fraction.
template <class Test>
float share(const Screenshot& shot, int x0, int y0, int x1, int y1, Test test) {
    int hits = 0;
    int all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x, ++all) hits += test(shot.at(x, y));
    }
    return static_cast<float>(hits) / static_cast<float>(all);
}

TEST(UiScreen, CanvasesDrawThroughTheRenderer) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.vsync = false;
    std::unique_ptr<Window> window = Window::open(settings);
    ASSERT_TRUE(window) << "no window or GL context";
    auto device = GlDevice::create();
    ASSERT_TRUE(device);

    World world;
    UiServices ui = UiServices::install(world);
    RenderSystem& render = world.addService<RenderSystem>(world, std::move(device), window.get());
    ui.ui.setScreenSize({640, 360});
    Screen::setSize(640, 360);  // what the camera projects onto, before the renderer's first frame
    ui.ui.setTarget(&render.overlay());

    SceneObject& eye = world.createObject("eye");
    eye.setTag("MainCamera");
    Camera& camera = eye.addComponent<Camera>();
    camera.clearFlags = ClearMode::SolidColour;
    camera.backgroundColor = {0, 0, 0, 1};
    CameraProjection projection(camera);
    ui.ui.setCamera(&projection);

    // Screen canvas at the 1280 x 720 reference: half scale on this window.
    Canvas& canvas = UiBuilder::screenCanvas(world, "hud");
    UiBuilder::image(canvas.sceneObject()->transform(), "panel", Place::at({0, 1}, {0, 0}, {640, 360}), colors::kRed);
    Image& gauge = UiBuilder::image(canvas.sceneObject()->transform(), "gauge",
                                    Place::at({1, 1}, {-40, -40}, {200, 200}), colors::kBlue);
    gauge.type = Image::Type::Filled;
    gauge.fillMethod = ImageFill::Method::Horizontal;
    gauge.setFillAmount(0.5f);
    Text& label = UiBuilder::text(canvas.sceneObject()->transform(), "label", Place::at({0, 0}, {20, 20}, {600, 120}),
                                  "<b>SCORE</b> 1200", 80);
    label.color = colors::kWhite;

    // A bar floating 10 m ahead of the camera, 2 m wide.
    Canvas& bar = UiBuilder::worldCanvas(world, "bar", nullptr, {200, 20}, 0.01f);
    bar.transform()->setPosition({0, 0, 10});
    UiBuilder::image(bar.sceneObject()->transform(), "fill", Place::fill(), colors::kGreen);

    render.requestCapture();
    world.tick(1.0f / 60.0f);
    const Screenshot& shot = render.lastCapture();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 360);

    auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 50 && p[2] < 50; };
    auto blue = [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 50 && p[1] < 50; };
    auto green = [](const std::uint8_t* p) { return p[1] > 200 && p[0] < 50 && p[2] < 50; };
    auto white = [](const std::uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; };
    // The panel fills the top-left quarter (pixel rows from the top).
    EXPECT_GT(share(shot, 10, 10, 310, 170, red), 0.99f);
    EXPECT_LT(share(shot, 330, 190, 630, 350, red), 0.01f);
    // The gauge, 100 px wide at (520..620, 20..120), is filled on its left half only.
    EXPECT_GT(share(shot, 524, 24, 566, 116, blue), 0.99f);
    EXPECT_LT(share(shot, 574, 24, 616, 116, blue), 0.01f);
    // The label's glyphs: some white in its box, none above it.
    float text = share(shot, 10, 290, 320, 350, white);
    EXPECT_GT(text, 0.05f);
    EXPECT_LT(text, 0.7f);
    EXPECT_LT(share(shot, 330, 200, 630, 280, white), 0.01f);
    // The bar projects around the screen centre, its size following the field of view. World
    // canvases draw under screen ones: the panel covers the bar's left half.
    float pxPerMetre = 360.0f / (2.0f * 10.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    int halfWidth = static_cast<int>(pxPerMetre * 1.0f) - 2;
    EXPECT_GT(share(shot, 322, 181, 320 + halfWidth, 183, green), 0.99f);
    EXPECT_LT(share(shot, 320 + halfWidth + 4, 181, 320 + halfWidth + 20, 183, green), 0.01f);
    EXPECT_LT(share(shot, 322, 190, 320 + halfWidth, 200, green), 0.01f);
    EXPECT_GT(share(shot, 320 - halfWidth, 176, 318, 179, red), 0.99f);
}

}  // namespace
