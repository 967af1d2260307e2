// The app's debug overlay on a headless world with the null renderer: collider outlines and the
// navmesh reach the renderer's debug lines for the frame while it is on, and nothing otherwise.
#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "app/DebugOverlay.h"
#include "app/SceneNavigation.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/TerrainCollider.h"
#include "host/render/RenderSystem.h"

namespace {

using host::Vec3;

constexpr float frame = 1.0f / 60.0f;  // s

// Copies the frame's debug lines after the updates, before the renderer draws and clears them.
class LineProbe final : public host::Behaviour {
public:
    host::RenderSystem* render = nullptr;
    std::vector<host::DynamicVertex> vertices;
    void OnLateUpdate() override { vertices = render->debugLines().vertices(); }
    bool anyNear(Vec3 p, float tolerance = 0.05f) const {
        return std::any_of(vertices.begin(), vertices.end(),
                           [&](const host::DynamicVertex& v) { return glm::distance(v.position, p) < tolerance; });
    }
    bool anyColour(const host::Color& c) const {
        return std::any_of(vertices.begin(), vertices.end(),
                           [&](const host::DynamicVertex& v) { return glm::distance(v.colour, c) < 1e-3f; });
    }
};

TEST(DebugOverlayTest, DrawsCollidersAndNavmeshIntoTheFramesDebugLinesWhileOn) {
    navtest::TempDir cache;
    host::World world(1);
    host::PhysicsWorld::of(world);
    auto& nav = world.addService<host::NavigationSystem>(world, cache.path());
    world.addService<SceneNavigation>(world, nav);
    auto& overlay = world.addService<DebugOverlay>(world);
    auto& render = world.addService<host::RenderSystem>(world);

    auto& ground = world.createObject("Ground");
    ground.transform().setPosition({-20, 0, -20});
    ground.addComponent<host::TerrainCollider>().setHeights(41, 41, {1, 1}, std::vector<float>(41 * 41, 0.0f));
    auto& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1.5f, 0});
    wall.addComponent<host::BoxCollider>().setSize({2, 3, 16});
    auto& probe = world.createObject("Probe").addComponent<LineProbe>();
    probe.render = &render;
    ASSERT_TRUE(nav.mesh());

    world.tick(frame);
    EXPECT_TRUE(probe.vertices.empty());

    overlay.toggle();
    world.tick(frame);
    EXPECT_TRUE(probe.anyNear({1, 3, 8}));                   // a corner of the wall's outline
    EXPECT_TRUE(probe.anyNear({-1, 0, -8}));                 // and the opposite one
    EXPECT_TRUE(probe.anyColour({0.1f, 0.4f, 1.0f, 1.0f}));  // navmesh borders
    // The terrain shows as its navmesh, not as its 3200 triangles.
    EXPECT_LT(probe.vertices.size(), 2u * 1000u);
    EXPECT_TRUE(render.debugLines().empty());  // drawn and cleared with the frame

    overlay.toggle();
    world.tick(frame);
    EXPECT_TRUE(probe.vertices.empty());
}

}  // namespace
