// The demo scene from its file in the game's headless world (GameWorld): the keys the
// joystick reads drive the tank, its tracks follow, the HUD answers, the ground has a physics
// surface and the computer tank finds its way round the props.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameWorld.h"
#include "demo/DemoClickSound.h"
#include "demo/DemoPatrol.h"
#include "demo/DemoTankDriver.h"
#include "demo/RegisterDemoTypes.h"
#include "demo/TrackScroller.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/NullDevice.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/Random.h"
#include "host/core/World.h"
#include "host/nav/NavAgent.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Physics.h"
#include "host/physics/TerrainCollider.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"

namespace {

using host::Key;
using host::SceneObject;
using host::Vec3;

constexpr float kFrame = 1.0f / 60.0f;  // s

struct DemoWorld {
    DemoWorld() {
        host::ComponentRegistry registry;
        registerDemoTypes(registry);
        EXPECT_TRUE(game.scenes().loadScene("Demo")) << game.scenes().lastError().describe();
        world.tick(kFrame);
    }
    void run(int frames) { game.run(frames, kFrame); }
    void key(Key k, bool down) { game.ui().input.keyEvent(k, down); }
    SceneObject& object(const char* path) {
        SceneObject* o = world.find(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    float yaw(const char* path) { return host::math::eulerAngles(object(path).transform().rotation()).y; }

    GameWorld game{{.navmeshCache = std::filesystem::path(testing::TempDir()) / "demo_scene_navmesh"}};
    host::World& world = game.world();
    host::AudioSystem& audio = game.audio();
};

TEST(DemoScene, ForwardKeyDrivesTheTankThroughTheJoystickAndItsTracksRun) {
    DemoWorld w;
    SceneObject& tank = w.object("Player");
    const Vec3 start = tank.transform().position();
    const Vec3 heading = tank.transform().forward();
    const auto& scroller = *tank.getComponent<TrackScroller>();
    SceneObject& belt = *tank.findChild("medium/TrackLeft");
    SceneObject& wheel = *tank.findChild("medium/WheelsLeft/Wheel1");
    const host::Quat wheelStart = wheel.transform().localRotation();

    w.key(Key::W, true);
    w.run(90);
    const Vec3 moved = tank.transform().position() - start;
    EXPECT_GT(glm::dot(moved, heading), 6.0f);  // 1.5 s, speeding up to 8 m/s
    EXPECT_NEAR(tank.getComponent<DemoTankDriver>()->speed(), 8.0f, 0.01f);
    EXPECT_NEAR(scroller.leftTravel(), scroller.rightTravel(), 0.05f);
    EXPECT_NEAR(scroller.leftTravel(), glm::dot(moved, heading), 0.5f);
    EXPECT_NE(belt.getComponent<host::MeshRenderer>()->sharedMaterial()->mainTextureOffset.x, 0.0f);
    EXPECT_GT(host::math::angle(wheel.transform().localRotation(), wheelStart), 1.0f);
    // The tank stays on the ground and the chase camera keeps up.
    const float ground = *w.object("Ground").getComponent<host::Terrain>()->heightAt(tank.transform().position());
    EXPECT_NEAR(tank.transform().position().y, ground, 0.6f);
    const Vec3 eye = host::Camera::main()->transform()->position();
    EXPECT_LT(glm::distance(eye, tank.transform().position()), 16.0f);

    // Turning right: the heading swings and the left belt outruns the right.
    w.key(Key::W, false);
    w.run(120);  // coast to a stop
    const float yawBefore = w.yaw("Player");
    const float leftBefore = scroller.leftTravel();
    const float rightBefore = scroller.rightTravel();
    w.key(Key::D, true);
    w.run(30);
    EXPECT_NEAR(host::math::deltaAngle(yawBefore, w.yaw("Player")), 70.0f * 0.5f, 2.0f);
    EXPECT_GT(scroller.leftTravel() - leftBefore, 0.5f);
    EXPECT_LT(scroller.rightTravel() - rightBefore, -0.5f);
}

TEST(DemoScene, TheFireButtonPlaysItsSoundAndTheSliderFillsTheBars) {
    DemoWorld w;
    w.key(Key::Space, true);
    w.run(1);
    w.key(Key::Space, false);
    w.run(2);
    EXPECT_EQ(w.object("Canvas/FireButton").getComponent<DemoClickSound>()->plays(), 1);
    const auto& device = static_cast<const host::NullDevice&>(w.audio.device());
    ASSERT_FALSE(device.plays().empty());
    EXPECT_EQ(device.plays().back().clip, "sounds/shot_cannon");

    // The armour slider starts at 72 of 100: the tank's world-space bar and the HUD gauge show it.
    EXPECT_NEAR(w.object("Player/HealthBar/Fill").getComponent<host::Image>()->fillAmount(), 0.72f, 1e-4f);
    EXPECT_NEAR(w.object("Canvas/Gauge/GaugeFill").getComponent<host::Image>()->fillAmount(), 0.72f, 1e-4f);
}

TEST(DemoScene, CircleDriversMoveTheirTanksAndTheirBeltsScroll) {
    DemoWorld w;
    const Vec3 start = w.object("Scout").transform().position();
    w.run(60);
    EXPECT_GT(glm::distance(w.object("Scout").transform().position(), start), 3.0f);
    EXPECT_GT(w.object("Scout").getComponent<TrackScroller>()->leftTravel(), 3.0f);
}

TEST(DemoScene, RaysDownHitTheGroundColliderAtTheDrawnHeight) {
    DemoWorld w;
    const auto& terrain = *w.object("Ground").getComponent<host::Terrain>();
    auto castDown = [&](Vec3 at) {
        host::RaycastHit hit;
        EXPECT_TRUE(host::Physics::raycast({at.x, 60.0f, at.z}, {0, -1, 0}, hit, 100.0f)) << at.x << ", " << at.z;
        EXPECT_TRUE(hit.collider && dynamic_cast<host::TerrainCollider*>(hit.collider));
        return hit.point.y;
    };

    SceneObject& tank = w.object("Player");
    w.key(Key::W, true);
    w.key(Key::D, true);
    w.run(120);
    const Vec3 at = tank.transform().position();
    EXPECT_GT(glm::length(at), 5.0f);  // it drove off the start
    EXPECT_NEAR(castDown(at), *terrain.heightAt(at), 0.03f);

    // All over the ground, not only where the tank went; exact on the grid's samples.
    host::Random random(11);
    for (int i = 0; i < 40; ++i) {
        const Vec3 p{random.range(-69.0f, 69.0f), 0.0f, random.range(-69.0f, 69.0f)};
        EXPECT_NEAR(castDown(p), *terrain.heightAt(p), 0.05f) << p.x << ", " << p.z;
    }
    const Vec3 sample = w.object("Ground").transform().transformPoint({40 * 1.25f, 0.0f, 70 * 1.25f});
    EXPECT_NEAR(castDown(sample), *terrain.heightAt(sample), 1e-3f);
}

TEST(DemoScene, PatrollingTankDrivesRoundThePropsToItsNextWaypoint) {
    DemoWorld w;
    SceneObject& tank = w.object("Patrol");
    const auto& patrol = *tank.getComponent<DemoPatrol>();
    const auto& scroller = *tank.getComponent<TrackScroller>();
    ASSERT_GE(patrol.waypoints.size(), 2u);
    ASSERT_EQ(patrol.target(), 0);
    const Vec3 start = tank.transform().position();
    const Vec3 goal = patrol.waypoints[0];
    std::vector<const host::BoxCollider*> props;
    for (host::Transform* child : w.object("Props").transform().children())
        props.push_back(child->getComponent<host::BoxCollider>());
    ASSERT_FALSE(props.empty());

    // The straight line to the waypoint runs through the crates.
    const Vec3 middle = glm::mix(start, goal, 0.45f);
    EXPECT_LT(glm::distance(props[0]->transform()->position() * Vec3(1, 0, 1), middle * Vec3(1, 0, 1)), 1.5f);

    float travelled = 0.0f;  // m over the ground
    float closest = 1e9f;    // m from the tank's centre to the nearest prop, on the ground plane
    Vec3 last = start;
    int frames = 0;
    constexpr int kLimit = 15 * 60;  // 15 s of game time
    for (; frames < kLimit && patrol.reached() == 0; ++frames) {
        w.run(1);
        const Vec3 at = tank.transform().position();
        travelled += glm::distance(at * Vec3(1, 0, 1), last * Vec3(1, 0, 1));
        last = at;
        for (const auto* box : props) {
            const Vec3 near = box->closestPoint({at.x, box->transform()->position().y, at.z});
            closest = std::min(closest, glm::distance(near * Vec3(1, 0, 1), at * Vec3(1, 0, 1)));
        }
        const auto ground = w.object("Ground").getComponent<host::Terrain>()->heightAt(at);
        ASSERT_NEAR(at.y, *ground, 0.6f) << "frame " << frames;
    }
    ASSERT_EQ(patrol.reached(), 1) << "still " << glm::distance(last, goal) << " m off after 15 s";
    EXPECT_EQ(patrol.target(), 1);
    EXPECT_LT(glm::distance(last * Vec3(1, 0, 1), goal * Vec3(1, 0, 1)), patrol.arriveDistance + 0.1f);
    EXPECT_GT(closest, 0.9f);                                 // never into a crate or barrel
    EXPECT_GT(travelled, glm::distance(start, goal) + 0.5f);  // a way round, not through
    EXPECT_NEAR(scroller.leftTravel() + scroller.rightTravel(), 2 * travelled, 0.25f * travelled);
    std::printf("patrol reached its waypoint after %.2f s, %.1f m, %.2f m from the nearest prop\n", frames / 60.0f,
                travelled, closest);
}

}  // namespace
