// Physics step and line-of-sight rays on a battlefield: a 256 x 256 heightfield, 100 static
// obstacles and tank-like bodies (hull box plus turret box) driven by setting their transforms
// every frame, as the game's tanks are.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/TerrainCollider.h"

namespace {

using namespace host;

constexpr int kSamples = 256;
constexpr float kSpacing = 2.0f;  // m: a field of 510 m
constexpr float kStep = 0.02f;    // s

// Heights stay within 5.5 m of zero. The terrain samples and the starting heights of obstacles and
// tanks both come from this function, so changing it moves them together.
float groundHeight(float x, float z) {
    return 4.0f * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 1.5f * std::sin(x * 0.11f + z * 0.07f);
}

// The fixed seed gives the same obstacles on every run, so timings stay comparable. world is
// declared before physics because physics is initialised from it. tanks and turrets run in
// parallel: index i in both belongs to the same tank.
struct Battlefield {
    World world{42};
    PhysicsWorld& physics = PhysicsWorld::of(world);
    std::vector<SceneObject*> tanks;
    std::vector<Transform*> turrets;

    explicit Battlefield(int tankCount) {
        std::vector<float> heights;
        heights.reserve(kSamples * kSamples);
        // Rows run along z with x varying fastest, so sample (x, z) lands at index z * 256 + x.
        for (int z = 0; z < kSamples; ++z) {
            for (int x = 0; x < kSamples; ++x) heights.push_back(groundHeight(x * kSpacing, z * kSpacing));
        }
        world.createObject("Terrain").addComponent<TerrainCollider>().setHeights(kSamples, kSamples, Vec2(kSpacing),
                                                                                 std::move(heights));
        Random& random = world.random();
        // 256 samples span 255 gaps of 2 m, hence 510 m; obstacles are placed between 20 and 490
        // m, clear of the edge.
        const float extent = (kSamples - 1) * kSpacing;
        for (int i = 0; i < 100; ++i) {
            SceneObject& o = world.createObject("Obstacle");
            const float x = random.range(20.0f, extent - 20), z = random.range(20.0f, extent - 20);
            const Vec3 size(random.range(2.0f, 8.0f), random.range(2.0f, 6.0f), random.range(2.0f, 8.0f));
            // The centre sits 0.3 of the height above the ground, which sinks the box so that it
            // leaves no gap on a slope: a 6 m box has its centre at 1.8 m and its bottom 1.2 m
            // below the surface.
            o.transform().setPosition(Vec3(x, groundHeight(x, z) + size.y * 0.3f, z));
            o.transform().setRotation(math::euler(0, random.range(0.0f, 360.0f), 0));
            o.addComponent<BoxCollider>().setSize(size);
            o.setLayer(11);
        }
        const int perRow = 10;
        for (int i = 0; i < tankCount; ++i) {
            // Tanks stand in rows of ten, 40 m apart. The largest case ends with tank 99 at (420,
            // 420), still inside the field; a much larger count would run off its far z edge.
            const float x = 60 + (i % perRow) * 40.0f, z = 60 + (i / perRow) * 40.0f;
            SceneObject& tank = world.createObject("Tank");
            tank.setLayer(10);
            tank.transform().setPosition(Vec3(x, groundHeight(x, z) + 1.2f, z));
            tank.addComponent<BoxCollider>().setSize(Vec3(3, 1.2f, 5));
            // As a child of the hull the turret follows every move of the tank. Its box is 0.8 m
            // high and centred 1 m up, so its underside meets the hull's top at 0.6 m.
            SceneObject& turret = world.createObject("Turret", &tank.transform());
            turret.setLayer(10);
            turret.transform().setLocalPosition(Vec3(0, 1.0f, -0.3f));
            turret.addComponent<BoxCollider>().setSize(Vec3(2, 0.8f, 2.5f));
            tank.addComponent<RigidBody>().setMass(30000);
            tanks.push_back(&tank);
            turrets.push_back(&turret.transform());
        }
        for (int i = 0; i < 100; ++i) world.tick(kStep);  // settle on the ground
    }

    // One frame of driving: every tank moves forward 0.1 m, turns a little and turns its turret.
    void drive(int frame) {
        for (size_t i = 0; i < tanks.size(); ++i) {
            Transform& t = tanks[i]->transform();
            // At a 0.02 s step, 0.1 m a frame is 5 m/s.
            t.setPosition(t.position() + t.forward() * 0.1f);
            // Odd tanks turn one way and even ones the other, about the world's vertical axis even
            // when a hull is tilted.
            t.rotate(Vec3(0, (i % 2 ? 0.2f : -0.2f), 0), Space::World);
            // The turret angle is set outright rather than added to, one degree further each frame
            // and offset by the tank's index: tank 5 at frame 358 gets 363 % 360 = 3.
            turrets[i]->setLocalEulerAngles(Vec3(0, static_cast<float>((frame + i) % 360), 0));
        }
    }
};

void BM_DrivingTanksStep(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        field.drive(frame++);
        // The step is called directly instead of through world.tick, so the rest of the world's
        // tick stays out of the figure. The transform writes in drive are part of the timed loop.
        field.physics.OnPhysicsStep(kStep);
    }
    state.counters["bodies"] = static_cast<double>(field.physics.bodyCount());
}
BENCHMARK(BM_DrivingTanksStep)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RestingTanksStep(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    // 200 steps add 4 s to the 2 s of settling in the constructor. Nothing may touch the
    // transforms after this, or the case would no longer measure tanks at rest.
    for (int i = 0; i < 200; ++i) field.world.tick(kStep);  // let them fall asleep
    for (auto _ : state) field.physics.OnPhysicsStep(kStep);
}
BENCHMARK(BM_RestingTanksStep)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// 100 line-of-sight rays from turret to turret across the field, as the computer drivers cast them.
void BM_LineOfSight100(benchmark::State& state) {
    Battlefield field(30);
    std::vector<std::pair<Vec3, Vec3>> rays;
    Random random(5);
    for (int i = 0; i < 100; ++i) {
        // The 30 is the tank count given to the field above and has to change with it. Both ends
        // are lifted 1 m above the turret's origin.
        const Vec3 from = field.turrets[random.range(0, 30)]->position() + Vec3(0, 1, 0);
        const Vec3 to = field.turrets[random.range(0, 30)]->position() + Vec3(0, 1, 0);
        rays.emplace_back(from, to - from);
    }
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [from, dir] : rays) {
            RaycastHit hit;
            // The reach is the distance between the two ends. Both draws can pick the same turret,
            // which makes dir zero, and the lower bound keeps the reach at 1 m then.
            hits += field.physics.raycast(from, dir, &hit, std::max(glm::length(dir), 1.0f));
        }
    }
    // Using the total keeps the optimiser from dropping the hit count as unused.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_LineOfSight100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
