// Camera conversions and the main/current camera rules, headless.
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"

namespace host {
namespace {

class RenderCameraTest : public ::testing::Test {
protected:
    // The expected aspect ratios and pixel values below are worked out from this size.
    void SetUp() override { Screen::setSize(1280, 720); }

    // The world owns the camera, so the reference is good only until its object or the world is
    // destroyed.
    Camera& camera(const char* name, Vec3 at, Vec3 euler = Vec3(0.0f)) {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Camera>();
    }

    World world;
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RenderCameraTest, WorldToViewportFollowsTheLeftHandedConventions) {
    Camera& cam = camera("cam", {0, 0, 0});
    cam.fieldOfView = 90.0f;
    // With a 90 degree vertical field the view's half-height at distance 10 is 10 * tan(45) = 10,
    // and its half-width is 10 * aspect, about 17.78.
    float aspect = 1280.0f / 720.0f;
    // Straight ahead is the centre; +x is right, +y is up; z is the distance in front.
    expectNear(cam.worldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    expectNear(cam.worldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});  // top edge at 45 degrees
    expectNear(cam.worldToViewportPoint({10 * aspect, 0, 10}), {1.0f, 0.5f, 10});
    // Halfway from the centre to the left and bottom edges: 0.5 - 0.5 / 2 = 0.25.
    expectNear(cam.worldToViewportPoint({-5 * aspect, -5, 10}), {0.25f, 0.25f, 10});
    EXPECT_LT(cam.worldToViewportPoint({0, 0, -3}).z, 0.0f);  // behind
    // Screen y grows upward, so the top edge is 720 and not 0.
    expectNear(cam.worldToScreenPoint({0, 10, 10}), {640, 720, 10});

    // Turned to look along +x: a point at +x is ahead, +z is now on the left.
    Camera& turned = camera("turned", {5, 2, 0}, {0, 90, 0});
    turned.fieldOfView = 90.0f;
    expectNear(turned.worldToViewportPoint({15, 2, 0}), {0.5f, 0.5f, 10});
    EXPECT_LT(turned.worldToViewportPoint({15, 2, 5}).x, 0.5f);
}

TEST_F(RenderCameraTest, ConversionsRoundTripInASubViewport) {
    Camera& sight = camera("sight", {3, 4, -5}, {10, 30, 0});
    sight.rect = {0.6f, 0.1f, 0.3f, 0.4f};
    sight.fieldOfView = 25.0f;
    // The aspect comes from the camera's own 384 by 288 pixels, about 1.33, not from the screen's
    // 1.78.
    EXPECT_FLOAT_EQ(sight.aspect(), (0.3f * 1280) / (0.4f * 720));
    Rect px = sight.pixelRect();
    EXPECT_FLOAT_EQ(px.x, 768.0f);
    EXPECT_FLOAT_EQ(px.height, 288.0f);
    const Vec3 points[] = {{3, 4, 20}, {10, 0, 30}, {-4, 8, 12}};
    for (Vec3 p : points) {
        Vec3 v = sight.worldToViewportPoint(p);
        // The z of v is the distance in front of the camera; without it the way back could not
        // tell which point on the view ray was meant.
        expectNear(sight.viewportToWorldPoint(v), p, 1e-2f);
        Vec3 s = sight.worldToScreenPoint(p);
        expectNear(sight.screenToViewportPoint(s), v);
        expectNear(sight.screenToWorldPoint(s), p, 1e-2f);
    }
    // The sub-viewport's corners map to its pixel rect.
    expectNear(sight.viewportToScreenPoint({0, 0, 1}), {768, 72, 1});
    // The far corner is origin plus size: 768 + 384 = 1152 and 72 + 288 = 360.
    expectNear(sight.viewportToScreenPoint({1, 1, 1}), {1152, 360, 1});
    expectNear(sight.screenToViewportPoint({960, 216, 0}), {0.5f, 0.5f, 0});
}

TEST_F(RenderCameraTest, MainIsTheEnabledTaggedCamera) {
    Camera& a = camera("a", {0, 0, 0});
    Camera& b = camera("b", {0, 0, 0});
    // Both cameras are enabled, but neither has the tag yet.
    EXPECT_EQ(Camera::main(), nullptr);
    b.sceneObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &b);
    a.sceneObject()->setTag("MainCamera");
    // The order of enabling decides, not the order of tagging: b got the tag first, yet a was
    // created first.
    EXPECT_EQ(Camera::main(), &a);  // enabled earlier
    a.setEnabled(false);
    EXPECT_EQ(Camera::main(), &b);
    // An inactive object takes its camera out of the choice, even though the camera itself was not
    // disabled.
    b.sceneObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a.setEnabled(true);
    EXPECT_EQ(Camera::main(), &a);
}

// An effect that notes which camera is current while it is built for each pass.
class CameraSpy final : public Renderer {
public:
    // Adds no geometry; the spy only needs the call, which comes once for each camera drawn.
    void buildGeometry(const CameraView&, std::vector<DynamicVertex>&, std::vector<std::uint32_t>&) override {
        seen.push_back(Camera::current());
    }
    std::vector<Camera*> seen;
};

TEST_F(RenderCameraTest, CurrentIsTheLastDrawnEnabledCamera) {
    auto& rs = world.addService<RenderSystem>(world);
    (void)rs;
    Camera& first = camera("first", {0, 0, 0});
    Camera& second = camera("second", {0, 0, 0});
    first.depth = 1;
    second.depth = -1;  // drawn first
    CameraSpy& spy = world.createObject("spy").addComponent<CameraSpy>();
    EXPECT_EQ(Camera::current(), nullptr);
    world.tick(1.0f / 60.0f);
    // Lower depth draws first, so -1 comes before 1, and the camera drawn last stays current after
    // the frame.
    EXPECT_EQ(spy.seen, (std::vector<Camera*>{&second, &first}));
    EXPECT_EQ(Camera::current(), &first);
    first.setEnabled(false);
    // No tick has run since the change, so current() must itself pass over a disabled camera and
    // fall back to the one drawn before it.
    EXPECT_EQ(Camera::current(), &second);
    world.destroyImmediate(*second.sceneObject());
    EXPECT_EQ(Camera::current(), nullptr);
    // The first camera still exists but is disabled, so the list must leave it out.
    std::vector<Camera*> all = Camera::allCameras();
    EXPECT_TRUE(all.empty());
}

}  // namespace
}  // namespace host
