// Particle and trail simulation, stepped with a fixed frame time.
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/ParticleSystem.h"
#include "host/render/QualitySettings.h"
#include "host/render/TrailRenderer.h"

namespace host {
namespace {

constexpr float kStep = 0.02f;  // s

class RenderEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { QualitySettings::setLevel(4); }
    void run(Renderer& r, int frames) {
        for (int i = 0; i < frames; ++i) {
            time += kStep;
            r.advance(kStep, time);
        }
    }
    World world;
    double time = 0.0;
};

TEST_F(RenderEffectsTest, ParticlesEmitAtTheirRateAndDieAtTheirLifetime) {
    ParticleSystem& p = world.createObject("smoke").addComponent<ParticleSystem>();
    p.emissionRate = 50.0f;
    p.startLifetime = 0.5f;
    p.duration = 1.0f;
    p.looping = false;
    EXPECT_TRUE(p.isPlaying());  // plays on awake
    run(p, 10);                  // 0.2 s
    EXPECT_EQ(p.particleCount(), 10);
    run(p, 40);  // 1.0 s: emission over, the first ones gone
    EXPECT_NEAR(p.particleCount(), 25, 1);
    EXPECT_FALSE(p.isEmitting());
    run(p, 26);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    p.play();
    run(p, 5);
    EXPECT_EQ(p.particleCount(), 5);
    p.stop(true);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(RenderEffectsTest, APooledEffectPlaysAfreshOnEveryEnable) {
    SceneObject& o = world.createObject("explosion");
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.emissionRate = 0.0f;
    p.bursts = {{0.0f, 8}};
    p.duration = 0.1f;
    p.looping = false;
    p.startLifetime = 0.2f;
    for (int use = 0; use < 3; ++use) {
        ASSERT_TRUE(p.isPlaying()) << "use " << use;
        run(p, 1);
        EXPECT_EQ(p.particleCount(), 8) << "use " << use;
        run(p, 20);
        EXPECT_FALSE(p.isPlaying());
        o.setActive(false);  // back to the pool
        o.setActive(true);   // taken again
    }
}

TEST_F(RenderEffectsTest, BurstsRepeatEachCycleAndMoveAlongTheObjectsForward) {
    SceneObject& o = world.createObject("flash");
    o.transform().setEulerAngles({0, 90, 0});  // +z now points along +x
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.emissionRate = 0.0f;
    p.bursts = {{0.0f, 8}};
    p.duration = 0.1f;
    p.startLifetime = 1.0f;
    p.coneAngle = 0.0f;
    run(p, 1);
    EXPECT_EQ(p.particleCount(), 8);
    run(p, 5);  // one more cycle started
    EXPECT_EQ(p.particleCount(), 16);
    std::vector<DynamicVertex> v;
    std::vector<std::uint32_t> idx;
    p.buildGeometry({{0, 0, -10}, {0, 0, 1}, {0, 1, 0}}, v, idx);
    ASSERT_EQ(v.size(), 16u * 4);
    float centreX = (v[0].position.x + v[2].position.x) * 0.5f;
    EXPECT_GT(centreX, 0.5f);  // moved along world +x
    EXPECT_NEAR((v[0].position.z + v[2].position.z) * 0.5f, 0.0f, 1e-3f);
    QualitySettings::setLevel(0);
    p.clear();
    p.emit(0);
    run(p, 5);
    EXPECT_EQ(p.particleCount(), 2);  // a quarter of 8
}

TEST_F(RenderEffectsTest, TrailsFollowTheObjectAndForgetOldPoints) {
    SceneObject& o = world.createObject("shell");
    TrailRenderer& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.5f;
    for (int i = 0; i < 4; ++i) {
        o.transform().setPosition({0, 0, i * 1.0f});
        run(trail, 1);
    }
    EXPECT_EQ(trail.positionCount(), 4);
    o.transform().setPosition({0, 0, 3.2f});  // too close for a new point
    run(trail, 1);
    EXPECT_EQ(trail.positionCount(), 4);
    std::vector<DynamicVertex> v;
    std::vector<std::uint32_t> idx;
    trail.buildGeometry({{10, 0, 0}, {-1, 0, 0}, {0, 1, 0}}, v, idx);
    EXPECT_EQ(v.size(), 2u * 5);  // the points and the head
    EXPECT_EQ(idx.size(), 6u * 4);
    run(trail, 6);  // 0.12 s later every stored point is older than the trail time
    EXPECT_LE(trail.positionCount(), 1);
    trail.time = -0.1f;  // a negative time clears
    run(trail, 1);
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace host
