// What the render system draws, counted through a recording null backend.
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Gui.h"
#include "host/render/Light.h"
#include "host/render/LineRenderer.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Primitives.h"
#include "host/render/QualitySettings.h"
#include "host/render/RecordingDevice.h"
#include "host/render/RenderSystem.h"
#include "host/render/TextureLibrary.h"

namespace host {
namespace {

// Ticks a small world whose render system holds a null device, then checks the system's statistics
// against what the device recorded. The fixture supplies the world, one tagged camera and a box
// mesh; a test adds objects, runs a frame and reads the counts. Beginning a frame clears the
// recording, so the counts belong to the latest one drawn. The quality level and the Gui state are
// global, so tests set or reset them instead of relying on what ran before.
constexpr float kFrame = 1.0f / 60.0f;  // s

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Level 0 has no shadow pass, which keeps shadow calls out of the draw counts until a test
        // raises the level.
        QualitySettings::setLevel(0);
        auto recording = std::make_unique<test::RecordingDevice>();
        // The raw pointer must be taken before the move empties the unique_ptr. After that it is
        // good only as long as the world keeps the render system.
        device = recording.get();
        system = &world.addService<RenderSystem>(world, std::move(recording));
        SceneObject& eye = world.createObject("eye");
        eye.setTag("MainCamera");
        // The eye keeps its default pose, looking from the origin along +z, so a box at z = 10 is
        // ahead and one at z = -10 is behind.
        camera = &eye.addComponent<Camera>();
    }
    // The level outlives the fixture, so it is put back to 4 for whatever runs next in this
    // process.
    void TearDown() override { QualitySettings::setLevel(4); }

    // All boxes use the fixture's one mesh, so whether they can share a call depends on the
    // material passed in.
    MeshRenderer& box(Vec3 at, std::shared_ptr<Material> material) {
        SceneObject& o = world.createObject("box");
        o.transform().setPosition(at);
        return o.addComponent<MeshRenderer>(mesh, std::move(material));
    }
    static std::shared_ptr<Material> material(bool instanced) {
        auto m = std::make_shared<Material>(Color(1.0f));
        m->enableInstancing = instanced;
        return m;
    }

    World world;
    test::RecordingDevice* device = nullptr;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> mesh = Primitives::box();
};

TEST_F(RenderSystemTest, InstancedRenderersSharingMeshAndMaterialDrawInOneCall) {
    auto instanced = material(true);
    auto plain = material(false);
    // i % 8 gives x from -4 to 3 and i / 8, in whole numbers, gives y from -2 to 2: a grid of 8 by
    // 5, small enough at z = 20 to be wholly in view.
    for (int i = 0; i < 40; ++i) box({i % 8 - 4.0f, i / 8 - 2.0f, 20}, instanced);
    for (int i = 0; i < 5; ++i) box({i - 2.0f, 3, 20}, plain);
    world.tick(kFrame);
    const RenderStats& s = system->stats();
    // The 40 instanced boxes take one call and the 5 plain ones take one each, though those share
    // a material too. Triangles are still counted per instance.
    EXPECT_EQ(s.drawCalls, 1 + 5);
    EXPECT_EQ(s.shadowDrawCalls, 0);
    EXPECT_EQ(s.renderersDrawn, 45);
    EXPECT_EQ(s.triangles, 45 * 12);
    ASSERT_EQ(device->meshes.size(), 6u);
    std::size_t largest = 0;
    for (const auto& d : device->meshes) largest = std::max(largest, d.instances);
    EXPECT_EQ(largest, 40u);
    // Switching instancing off on the shared material splits the batch.
    instanced->enableInstancing = false;
    world.tick(kFrame);
    EXPECT_EQ(system->stats().drawCalls, 45);
}

TEST_F(RenderSystemTest, DrawsOnlyEnabledRenderersOfActiveObjectsInView) {
    auto m = material(false);
    MeshRenderer& shown = box({0, 0, 10}, m);
    MeshRenderer& disabled = box({1, 0, 10}, m);
    MeshRenderer& inactive = box({-1, 0, 10}, m);
    box({0, 0, -10}, m);  // behind the camera
    box({0, 0, 150}, m);  // past the lowest quality's draw distance
    MeshRenderer& noMesh = box({0, 1, 10}, m);
    noMesh.setMesh(nullptr);
    disabled.setEnabled(false);
    inactive.sceneObject()->setActive(false);
    world.tick(kFrame);
    EXPECT_EQ(system->stats().renderersDrawn, 1);
    // The boxes at z = -10 and z = 150 are the culled ones. The disabled, inactive and meshless
    // renderers appear in neither count.
    EXPECT_EQ(system->stats().renderersCulled, 2);
    ASSERT_EQ(device->meshes.size(), 1u);
    EXPECT_EQ(device->meshes[0].material, shown.sharedMaterial().get());

    disabled.setEnabled(true);
    inactive.sceneObject()->setActive(true);
    QualitySettings::setLevel(4);  // draws farther
    world.tick(kFrame);
    // The box at 150 is now within the draw distance and joins the three at z = 10; the one behind
    // and the meshless one stay undrawn.
    EXPECT_EQ(system->stats().renderersDrawn, 4);
    // The reference shown dangles after this call and must not be used again. With one renderer
    // gone and another on layer 3, whose bit the mask clears, 4 drops to 2.
    world.destroyImmediate(*shown.sceneObject());
    camera->cullingMask = ~(1u << 3);
    disabled.sceneObject()->setLayer(3);
    world.tick(kFrame);
    EXPECT_EQ(system->stats().renderersDrawn, 2);
}

TEST_F(RenderSystemTest, EachEnabledCameraDrawsInDepthOrderIntoItsViewport) {
    box({0, 0, 10}, material(false));
    SceneObject& sightObject = world.createObject("sight");
    Camera& sight = sightObject.addComponent<Camera>();
    sight.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    // The higher depth draws later, and clearing depth alone keeps the colours the first camera
    // left beneath the sight.
    sight.depth = 1;
    sight.clearFlags = ClearMode::DepthOnly;
    camera->depth = 0;
    world.tick(kFrame);
    ASSERT_EQ(device->passes.size(), 2u);
    EXPECT_EQ(system->stats().cameras, 2);
    EXPECT_EQ(system->stats().drawCalls, 2);
    EXPECT_EQ(device->passes[0].clear, ClearMode::Sky);
    // Level 0 renders the scene at half size: the sight's quarter is 320x180 from (320, 180).
    EXPECT_EQ(device->frame.sceneWidth, 640);
    EXPECT_EQ(device->passes[1].viewport, glm::ivec4(320, 180, 320, 180));
    EXPECT_EQ(device->passes[1].clear, ClearMode::DepthOnly);
    sight.setEnabled(false);
    world.tick(kFrame);
    EXPECT_EQ(device->passes.size(), 1u);
}

// Every level draws more than the one below: resolution, then smooth edges, then shadows.
TEST_F(RenderSystemTest, QualityLevelsChangeResolutionSamplesShadowsAndDistance) {
    box({0, 0, 10}, material(true));
    struct Expected {
        int level;
        int sceneWidth;
        int samples;
        ShadowMode shadows;
        int shadowMap;
        int passes;  // shadow, camera, resolve, scaling onto the window
    };
    // Widths are fractions of a 1280 window: 768 is 0.6, 960 is 0.75, 1088 is 0.85. Resolve needs
    // samples and scaling needs a smaller scene, so level 3 has 1 + 1 + 1 + 1 = 4 passes, while
    // level 4, at full width, skips scaling and has 3.
    const Expected table[] = {{0, 640, 0, ShadowMode::None, 0, 2},     {1, 768, 4, ShadowMode::None, 0, 3},
                              {2, 960, 4, ShadowMode::Hard, 1024, 4},  {3, 1088, 4, ShadowMode::Hard, 1024, 4},
                              {4, 1280, 4, ShadowMode::Soft, 2048, 3}, {5, 1280, 4, ShadowMode::Soft, 4096, 3}};
    float lastDistance = 0.0f;
    for (const Expected& e : table) {
        QualitySettings::setLevel(e.level);
        EXPECT_EQ(QualitySettings::level(), e.level);
        world.tick(kFrame);
        EXPECT_EQ(device->frame.sceneWidth, e.sceneWidth) << e.level;
        EXPECT_EQ(device->frame.msaaSamples, e.samples) << e.level;
        EXPECT_FALSE(device->frame.edgeFilter) << e.level;
        EXPECT_EQ(device->frame.shadowMapSize, e.shadowMap) << e.level;
        // The device gets one beginPass per camera. Shadow, resolve and scaling show up in the
        // stats instead, so this stays 1 while the stats reach 4.
        ASSERT_EQ(device->passes.size(), 1u);
        EXPECT_EQ(device->passes[0].shadows, e.shadows) << e.level;
        EXPECT_EQ(system->stats().shadowDrawCalls, e.shadows == ShadowMode::None ? 0 : 1) << e.level;
        EXPECT_EQ(system->stats().passes, e.passes) << e.level;
        EXPECT_GT(QualitySettings::current().drawDistance, lastDistance);
        lastDistance = QualitySettings::current().drawDistance;
    }
    // A level out of range is clamped to the nearest end, not rejected: 99 becomes 5 and -3
    // becomes 0.
    QualitySettings::setLevel(99);
    EXPECT_EQ(QualitySettings::level(), QualitySettings::count() - 1);
    QualitySettings::setLevel(-3);
    EXPECT_EQ(QualitySettings::level(), 0);
    EXPECT_EQ(QualitySettings::names().size(), 6u);
}

// Without multisampling on the device, levels that want it smooth edges with the filter pass.
TEST_F(RenderSystemTest, WithoutMultisamplingTheEdgeFilterSmoothsEdges) {
    // One sample per pixel counts as no multisampling. Changing it after the device was handed
    // over works because sampleLimit reads the field at each call.
    device->samples = 1;
    box({0, 0, 10}, material(true));
    for (int level : {1, 4}) {
        QualitySettings::setLevel(level);
        world.tick(kFrame);
        EXPECT_EQ(device->frame.msaaSamples, 0) << level;
        EXPECT_TRUE(device->frame.edgeFilter) << level;
    }
    QualitySettings::setLevel(0);
    world.tick(kFrame);
    EXPECT_FALSE(device->frame.edgeFilter);
}

TEST_F(RenderSystemTest, StatsCountPassesAndTextureMemory) {
    auto texture = std::make_shared<Texture>(64, 32);
    auto textured = std::make_shared<Material>(Color(1.0f), texture);
    box({0, 0, 10}, textured);
    box({1, 0, 10}, textured);
    world.tick(kFrame);
    const RenderStats& s = system->stats();
    EXPECT_EQ(s.passes, 2);  // the camera, then the half-size image scaled onto the window
    // The texture once, the window's colour and depth, the half-size scene target's.
    EXPECT_EQ(s.textureBytes, 64 * 32 * 4 + 1280 * 720 * 8 + 640 * 360 * 8);
    // OnAfterGui adds to the last tick's stats without resetting them, so 2 becomes 3. The tick
    // itself had nothing 2D to draw and counted no such pass.
    system->overlay().addRect({0, 0, 50, 50}, Color(1.0f));
    system->OnAfterGui();
    EXPECT_EQ(system->stats().passes, 3);  // and the 2D pass
}

TEST_F(RenderSystemTest, FarRenderersDrawTheirSimplerMeshOrNothing) {
    auto simple = Primitives::box();
    // Cut down to one triangle so that the count tells it from the full box. It must be a mesh
    // apart from the fixture's, which still has to draw 12.
    simple->set({simple->vertices().begin(), simple->vertices().begin() + 4}, {0, 1, 2});
    MeshRenderer& near = box({0, 0, 30}, material(false));
    near.lodMesh = simple;
    near.lodDistance = 60.0f;
    MeshRenderer& far = box({0, 0, 100}, material(false));
    far.lodMesh = simple;
    far.lodDistance = 60.0f;
    MeshRenderer& gone = box({2, 0, 100}, material(false));
    gone.lodDistance = 60.0f;  // no far mesh: not drawn there
    world.tick(kFrame);
    // The box at 30 is nearer than its 60 and draws 12 triangles, the second at 100 draws 1, and
    // the third has no simpler mesh and makes no call.
    EXPECT_EQ(system->stats().drawCalls, 2);
    EXPECT_EQ(system->stats().triangles, 12 + 1);
}

// Depth is all the shadow map needs: copies of a mesh share a call whatever their materials.
TEST_F(RenderSystemTest, ShadowCastersOfOneMeshShareACall) {
    QualitySettings::setLevel(4);
    for (int i = 0; i < 5; ++i) box({i - 2.0f, 0, 10}, material(false));
    world.tick(kFrame);
    EXPECT_EQ(system->stats().shadowDrawCalls, 1);
    // drawCalls includes the shadow call: one for the shadow map, five for the camera.
    EXPECT_EQ(system->stats().drawCalls, 1 + 5);
}

TEST_F(RenderSystemTest, SunAndPointLightsReachThePass) {
    SceneObject& sunObject = world.createObject("sun");
    sunObject.transform().setEulerAngles({90, 0, 0});  // +z turned to point down
    Light& sun = sunObject.addComponent<Light>();
    sun.intensity = 2.0f;
    sun.color = {1, 0.5f, 0.25f, 1};
    SceneObject& flashObject = world.createObject("flash");
    flashObject.transform().setPosition({0, 1, 5});
    Light& flash = flashObject.addComponent<Light>(Light::Type::Point);
    flash.color = Color(1.0f);
    flash.intensity = 8.0f;
    flash.range = 6.0f;
    world.tick(kFrame);
    const PassSetup& pass = device->passes.at(0);
    EXPECT_NEAR(pass.lightDirection.y, -1.0f, 1e-4f);
    // The colour arrives multiplied by the intensity, without alpha: (1, 0.5, 0.25) * 2 = (2, 1,
    // 0.5). These values are exact in binary, so equality works; the direction comes from a
    // rotation and needs a tolerance.
    EXPECT_EQ(pass.lightColour, Vec3(2, 1, 0.5f));
    ASSERT_EQ(pass.pointLightCount, 1);
    EXPECT_EQ(pass.pointLights[0].colour, Vec3(8.0f));
    EXPECT_EQ(pass.pointLights[0].range, 6.0f);
    flash.setEnabled(false);
    world.tick(kFrame);
    // Read anew from the device, because the tick cleared passes and the earlier reference no
    // longer holds.
    EXPECT_EQ(device->passes.at(0).pointLightCount, 0);
}

TEST_F(RenderSystemTest, EffectsOfOneMaterialShareACall) {
    auto beam = std::make_shared<Material>(Color(1, 0, 0, 1));
    beam->shading = Material::Shading::Unlit;
    for (int i = 0; i < 3; ++i) {
        LineRenderer& line = world.createObject("line").addComponent<LineRenderer>();
        line.setSharedMaterial(beam);
        line.setPositions({{0, 0, 5}, {0, 1, 5}, {1, 1, 6}});
    }
    ParticleSystem& sparks = world.createObject("sparks").addComponent<ParticleSystem>();
    // With no steady emission the burst at time 0 is the only source, so 20 particles are asked
    // for and 5 remain.
    sparks.emissionRate = 0.0f;
    sparks.bursts = {{0.0f, 20}};
    world.tick(kFrame);
    EXPECT_EQ(system->stats().particles, 5);  // quality 0 keeps a quarter
    ASSERT_EQ(device->dynamic.size(), 2u);
    // One batch: 3 lines of 2 segments, 2 triangles each.
    EXPECT_TRUE(device->dynamic[0] == 3u * 2 * 6 || device->dynamic[1] == 3u * 2 * 6);
    system->debugLines().line({0, 0, 0}, {0, 0, 5}, Color(1.0f));
    world.tick(kFrame);
    EXPECT_EQ(device->dynamic.size(), 3u);
    world.tick(kFrame);
    EXPECT_EQ(device->dynamic.size(), 2u);  // debug lines last one frame
}

TEST_F(RenderSystemTest, GuiPassIsDrawnAfterTheSceneAndStartsClean) {
    auto crosshair = TextureLibrary::get("textures/particle");
    Gui::setColor({1, 0, 0, 1});
    Gui::rotateAroundPivot(45.0f, {10, 10});
    world.tick(kFrame);  // the render step resets the GUI state before the pass
    EXPECT_EQ(Gui::color(), Color(1.0f));
    EXPECT_EQ(Gui::matrix(), Mat3(1.0f));
    Gui::drawTexture({100, 100, 64, 64}, *crosshair, ScaleMode::ScaleAndCrop, true, 0.0f, {1, 0, 0, 1});
    Gui::drawTexture({200, 100, 64, 64}, *crosshair);
    system->overlay().addRect({0, 0, 50, 50}, Color(0, 0, 0, 0.5f));
    // The frame's OnAfterGui step draws both lists; a tick would first reset, so call it directly.
    system->OnAfterGui();
    EXPECT_EQ(device->lists2D, 2);
    // Both Gui textures are the same image and share a call, and the overlay's rectangle, in a
    // list of its own, takes the second: 3 quads in 2 calls.
    EXPECT_EQ(system->stats().drawCalls2D, 2);
    EXPECT_EQ(system->stats().quads2D, 3);
    EXPECT_TRUE(Gui::drawList().empty());
    EXPECT_TRUE(system->overlay().empty());
}

TEST_F(RenderSystemTest, GuiDrawTextureScalesAndCrops) {
    Texture wide(200, 100);
    // State and list are global and no tick runs here to reset them; leftovers would shift the
    // vertex indices checked below.
    Gui::resetState();
    Gui::drawList().clear();
    Gui::drawTexture({0, 0, 100, 100}, wide, ScaleMode::ScaleAndCrop);
    Gui::drawTexture({0, 0, 100, 100}, wide, ScaleMode::ScaleToFit);
    const auto& v = Gui::drawList().vertices();
    // Each quad has four vertices: 0 to 3 are the cropped one, 4 to 7 the fitted one. The image is
    // twice as wide as the square, so cropping keeps u from 0.25 to 0.75, and fitting leaves (100
    // - 50) / 2 = 25 above and below.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);  // the middle half of the width
    EXPECT_FLOAT_EQ(v[1].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[4].position.y, 25.0f);  // fitted: 100x50 centred
    EXPECT_FLOAT_EQ(v[6].position.y, 75.0f);
    Gui::drawList().clear();
}

TEST(RenderMaterial, NamedColoursAndOwnCopies) {
    World world;
    auto shared = std::make_shared<Material>(Color(0.5f));
    // The name selects which colour is written; an unknown name changes nothing it could report
    // and yields false.
    EXPECT_TRUE(shared->setColor("_EmissionColor", {1, 0, 0, 1}));
    EXPECT_EQ(shared->emissionColour, Color(1, 0, 0, 1));
    EXPECT_FALSE(shared->setColor("_Glow", Color(1.0f)));
    EXPECT_EQ(shared->getColor("_Color"), Color(0.5f));
    MeshRenderer& a = world.createObject("a").addComponent<MeshRenderer>(Primitives::box(), shared);
    MeshRenderer& b = world.createObject("b").addComponent<MeshRenderer>(Primitives::box(), shared);
    // The first call to material() gives this renderer a copy of its own and later calls return
    // that copy, so the edit does not reach b.
    a.material()->colour = Color(0, 1, 0, 1);
    EXPECT_EQ(b.sharedMaterial()->colour, Color(0.5f));
    EXPECT_EQ(a.material(), a.material());  // copied once
    b.sharedMaterial()->setColor("_EmissionColor", Color(0, 0, 0, 1));
    EXPECT_EQ(shared->emissionColour, Color(0, 0, 0, 1));  // shared edits reach every user
}

// A run nobody watches: no draw lists, no Gui recording, but effects and cameras go on.
TEST_F(RenderSystemTest, WithDrawingOffNothingIsBuiltButEffectsAndCamerasGoOn) {
    box({0, 0, 20}, material(false));
    ParticleSystem& smoke = world.createObject("smoke").addComponent<ParticleSystem>();
    smoke.emissionRate = 60.0f;
    system->setDrawing(false);
    for (int i = 0; i < 10; ++i) {
        world.tick(kFrame);
        // Called after the tick, so that a recorded quad from the last round would still be in the
        // list when it is checked below.
        Gui::drawTexture({0, 0, 10, 10}, *TextureLibrary::get("textures/white"));
    }
    EXPECT_TRUE(device->meshes.empty());
    EXPECT_TRUE(device->passes.empty());
    EXPECT_TRUE(device->dynamic.empty());
    EXPECT_EQ(device->lists2D, 0);
    EXPECT_TRUE(Gui::drawList().vertices().empty()) << "the Gui pass records nothing";
    EXPECT_GT(smoke.particleCount(), 0) << "effects still advance: the game may read them";
    EXPECT_EQ(Camera::current(), camera);

    system->setDrawing(true);
    world.tick(kFrame);
    EXPECT_FALSE(device->meshes.empty());
}

}  // namespace
}  // namespace host
