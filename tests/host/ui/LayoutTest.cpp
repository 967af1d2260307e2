#include <cmath>

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/render/DrawList2D.h"
#include "host/render/Font.h"
#include "host/render/Screen.h"
#include "host/ui/CanvasCamera.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/TextLayout.h"

using namespace host;
using uitest::UiTestWorld;

namespace {

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

struct Resolution {
    Vec2 screen;
    float scale;  // expected px per unit for a 1280 x 720 reference matched half way
};

class LayoutAtResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(LayoutAtResolution, AnchorsFollowTheScaledScreen) {
    UiTestWorld w;
    const Resolution& res = GetParam();
    w.services.ui.setScreenSize(res.screen);
    float s = w.canvas.scaleFactor();
    ASSERT_NEAR(s, res.scale, 1e-3f);
    Vec2 units = res.screen / s;
    EXPECT_NEAR(w.canvas.getComponent<RectTransform>()->size().x, units.x, 0.01f);

    // Pinned to the top-right corner, 10 units in from both edges.
    RectTransform& corner = UiBuilder::element(w.root(), "corner", UiBuilder::Place::at({1, 1}, {-10, -10}, {100, 50}));
    expectRect(corner.canvasRect(), res.screen.x - 110 * s, res.screen.y - 60 * s, 100 * s, 50 * s);

    // Stretched over the whole screen with a 20-unit margin.
    RectTransform& panel = UiBuilder::element(w.root(), "panel", UiBuilder::Place::fill(20));
    expectRect(panel.canvasRect(), 20 * s, 20 * s, res.screen.x - 40 * s, res.screen.y - 40 * s);

    // A child stretched along the bottom of the panel, its own height fixed.
    RectTransform& bar =
        UiBuilder::element(panel.sceneObject()->transform(), "bar", {{0, 0}, {1, 0}, {0, 5}, {-10, 30}, {0.5f, 0}});
    expectRect(bar.canvasRect(), 25 * s, 25 * s, res.screen.x - 50 * s, 30 * s);

    // The same rects come out of the frame's layout pass the drawing uses.
    auto& image = *bar.sceneObject()->addComponent<Image>().sceneObject();
    bool seen = false;
    for (const UiElement& e : w.services.ui.layout()) {
        if (e.graphic->sceneObject() != &image) continue;
        seen = true;
        expectRect(e.rect, 25 * s, 25 * s, res.screen.x - 50 * s, 30 * s);
    }
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtResolution,
                         ::testing::Values(Resolution{{1280, 720}, 1.0f},
                                           Resolution{{2400, 1080}, 1.6771f},    // sqrt(1.875 * 1.5)
                                           Resolution{{2048, 1536}, 1.8475f}));  // sqrt(1.6 * 2.1333)

TEST(CanvasScaler, MatchBlendsWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    for (const Case& c : {Case{{1600, 600}, 0.0f, 2.0f}, Case{{1600, 600}, 1.0f, 1.0f},
                          Case{{1600, 600}, 0.5f, 1.41421f}, Case{{400, 1200}, 0.5f, 1.0f}}) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.scaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(scaler.scaleFor({1, 1}), 3.0f);
}

// A phone's touch controls are at least 9 mm and its body text at least 2.2 mm cap height, on a
// small 800 x 480 phone as on a large 2400 x 1080 one; a desktop monitor, seen from twice as far,
// draws them twice the millimetres, so body text is at least 12 px at 96 dpi.
TEST(CanvasScaler, PhysicalSizeKeepsControlsAndTextTheSameSizeToTheEyeOnEveryScreen) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    constexpr float kButton = 60.0f;  // units, the height of a touch control
    constexpr float kBody = 15.0f;    // units, the font size of body text
    struct Case {
        Vec2 screen;  // px
        float dpi;
        float buttonMm;
    };
    for (const Case& c : {Case{{800, 480}, 233, 9.5f}, Case{{2400, 1080}, 405, 9.5f}, Case{{1280, 720}, 96, 19.05f},
                          Case{{2400, 1080}, 96, 19.05f}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " + std::to_string(c.dpi));
        Screen::forceDpi(c.dpi);
        const float scale = scaler.scaleFor(c.screen);
        EXPECT_NEAR(Screen::millimetres(kButton * scale), c.buttonMm, 0.05f);
        Font& font = TextLayout::fontFor(TextSpan{{}, Color(1.0f), kBody, false}, scale);
        const float capHeight = Screen::millimetres(font.glyph(U'H').size.y);
        if (CanvasScaler::handheld(c.dpi)) {
            EXPECT_GE(capHeight, 1.5f) << "mm of a capital in the hand";
            EXPECT_GE(Screen::millimetres(kBody * scale), 2.2f) << "mm of body text in the hand";
        } else {
            EXPECT_GE(kBody * scale, 12.0f) << "px of body text on a monitor";
        }
    }
    // A window smaller than the smallest canvas shrinks the canvas rather than cut it off.
    Screen::forceDpi(400);
    EXPECT_NEAR(scaler.scaleFor({480, 270}), 1.0f, 1e-4f);
    // The player's UI size scales every physical canvas, within the same bound.
    Screen::forceDpi(233);
    const float asDesigned = scaler.scaleFor({2400, 1080});
    CanvasScaler::setPlayerScale(1.3f);
    EXPECT_NEAR(scaler.scaleFor({2400, 1080}), asDesigned * 1.3f, 1e-4f);
    EXPECT_NEAR(scaler.scaleFor({800, 480}), 800.0f / 480.0f, 1e-4f) << "no canvas under 480 x 270 units";
    CanvasScaler::setPlayerScale(1.0f);
    Screen::forceDpi(0);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi) << "no display figure: the default";
}

TEST(RectTransform, PivotScaleAndMovingThePivotToAPoint) {
    UiTestWorld w;
    RectTransform& parent =
        UiBuilder::element(w.root(), "parent", UiBuilder::Place::at({0, 0}, {100, 100}, {200, 100}));
    parent.transform()->setLocalScale({2, 2, 1});  // about its pivot, its bottom-left at (100, 100)
    RectTransform& child =
        UiBuilder::element(parent.sceneObject()->transform(), "child", {{1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1}});
    expectRect(parent.canvasRect(), 100, 100, 400, 200);
    expectRect(child.canvasRect(), 100 + 2 * 170, 100 + 2 * 70, 40, 40);  // local (170, 70) .. (190, 90)

    child.setPivotCanvasPosition({300, 150});
    Rect r = child.canvasRect();
    EXPECT_NEAR(r.x + r.width, 300, 1e-3f);  // pivot (1, 1) is the top-right corner
    EXPECT_NEAR(r.y + r.height, 150, 1e-3f);
    EXPECT_TRUE(child.containsScreenPoint({290, 140}));
    EXPECT_FALSE(child.containsScreenPoint({310, 140}));
}

// Colours of the quads in draw order.
std::vector<float> drawnReds(UiTestWorld& w) {
    w.frames();
    std::vector<float> reds;
    const auto& v = w.services.ui.drawList().vertices();
    for (std::size_t i = 0; i < v.size(); i += 4) reds.push_back(v[i].colour.r);
    return reds;
}

TEST(UiDrawing, SiblingOrderAndCanvasOrderAreDrawOrder) {
    UiTestWorld w;
    Image& a = UiBuilder::image(w.root(), "a", UiBuilder::Place::fill(), {0.1f, 0, 0, 1});
    Image& b = UiBuilder::image(w.root(), "b", UiBuilder::Place::fill(), {0.2f, 0, 0, 1});
    UiBuilder::image(b.sceneObject()->transform(), "b child", UiBuilder::Place::fill(), {0.3f, 0, 0, 1});
    EXPECT_EQ(drawnReds(w), (std::vector<float>{0.1f, 0.2f, 0.3f}));

    a.transform()->setAsLastSibling();
    EXPECT_EQ(drawnReds(w), (std::vector<float>{0.2f, 0.3f, 0.1f}));

    // A canvas with a lower sorting order goes under, whatever the creation order.
    Canvas& under = UiBuilder::screenCanvas(w.world, "Under");
    under.sortingOrder = -1;
    UiBuilder::image(under.sceneObject()->transform(), "u", UiBuilder::Place::fill(), {0.9f, 0, 0, 1});
    EXPECT_EQ(drawnReds(w), (std::vector<float>{0.9f, 0.2f, 0.3f, 0.1f}));

    // Inactive objects and disabled images are not drawn.
    b.sceneObject()->setActive(false);
    a.setEnabled(false);
    EXPECT_EQ(drawnReds(w), (std::vector<float>{0.9f}));
}

TEST(UiDrawing, ScreenRectsBecomeDrawListRectsWithYDown) {
    UiTestWorld w;
    w.services.ui.setScreenSize({1280, 720});
    UiBuilder::image(w.root(), "top-left", UiBuilder::Place::at({0, 1}, {10, -20}, {100, 50}), colors::kRed);
    w.frames();
    const auto& v = w.services.ui.drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position.x, 10);  // the quad's first corner is its top-left
    EXPECT_FLOAT_EQ(v[0].position.y, 20);
    EXPECT_FLOAT_EQ(v[2].position.x, 110);
    EXPECT_FLOAT_EQ(v[2].position.y, 70);
}

// A pinhole camera at the origin looking along +z, f px per unit of x/z.
class PinholeCamera final : public CanvasCamera {
public:
    Vec3 worldToScreenPoint(Vec3 p) const override {
        if (p.z <= 0.0f) return {0, 0, p.z};
        return {640 + 600 * p.x / p.z, 360 + 600 * p.y / p.z, p.z};
    }
};

TEST(WorldCanvas, FloatsOverItsObjectThroughTheCamera) {
    UiTestWorld w;
    PinholeCamera camera;
    w.services.ui.setCamera(&camera);
    SceneObject& unit = w.world.createObject("unit");
    unit.transform().setPosition({1, 0, 10});
    Canvas& bar = UiBuilder::worldCanvas(w.world, "bar", &unit.transform(), {100, 10}, 0.01f);  // 1 m x 0.1 m
    bar.transform()->setLocalPosition({0, 2, 0});
    UiBuilder::image(bar.sceneObject()->transform(), "fill", UiBuilder::Place::fill(), colors::kGreen);
    w.frames();

    ASSERT_TRUE(bar.onScreen());
    EXPECT_NEAR(bar.depth(), 10, 1e-4f);
    EXPECT_NEAR(bar.scaleFactor(), std::exp2(-0.75f),
                1e-4f);  // 0.6 px per unit (600 px * 0.01 m / 10 m), on the ladder
    const auto& v = w.services.ui.drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // 1 m wide at 10 m: 60 px, centred on the projection of (1, 2, 10), y down.
    Vec2 centre = (v[0].position + v[2].position) * 0.5f;
    EXPECT_NEAR(centre.x, 640 + 60, 0.01f);
    EXPECT_NEAR(centre.y, 720 - (360 + 120), 0.01f);
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 60, 0.01f);
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 6, 0.01f);

    // Pointer hits map back through the projection.
    EXPECT_NE(w.events().raycast({700, 360 + 120}), nullptr);
    EXPECT_EQ(w.events().raycast({700, 360 + 130}), nullptr);

    unit.transform().setPosition({0, 0, -5});  // behind the camera
    w.frames();
    EXPECT_FALSE(bar.onScreen());
    EXPECT_TRUE(w.services.ui.drawList().empty());

    w.services.ui.setCamera(nullptr);
    unit.transform().setPosition({1, 0, 10});
    w.frames();
    EXPECT_TRUE(w.services.ui.drawList().empty());
}

}  // namespace
