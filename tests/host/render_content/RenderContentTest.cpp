// Render components read from scene files: every field kind, shared assets, clear errors.
#include <gtest/gtest.h>

#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/Instantiate.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/LineRenderer.h"
#include "host/render/MaterialLibrary.h"
#include "host/render/MeshLibrary.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Primitives.h"
#include "host/render/RenderSettings.h"
#include "host/render/RenderSystem.h"
#include "host/render/TankModel.h"
#include "host/render/Terrain.h"
#include "host/render/TextureLibrary.h"
#include "host/render/TrailRenderer.h"

namespace host {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

// The fixtures' named assets, registered the way the game registers its own.
void registerTestAssets() {
    // These lambdas run only when a fixture first asks for the name.
    TextureLibrary::add("textures/crate", [] { return Texture::solid(Color(0.6f, 0.4f, 0.2f, 1)); });
    TextureLibrary::add("textures/grass", [] { return Texture::solid(Color(0.2f, 0.5f, 0.1f, 1)); });
    TextureLibrary::add("textures/trackBelt", [] { return Texture::solid(Color(0.2f, 0.2f, 0.2f, 1)); });
    MeshLibrary::add("meshes/TestCrate", [] { return Primitives::box(Vec3(1.2f)); });
    // The libraries outlive a single test and this runs for each of them, so the style is added
    // just once.
    if (!TankModels::style("heavy")) {
        TankStyle heavy;
        heavy.name = "heavy";
        heavy.wheels = 7;
        TankModels::add(heavy);
    }
}

// Everything a scene file needs, set up before the first load. The members are built before the
// constructor's body runs, which is early enough because component names and assets are looked up
// only when a scene is loaded. Tests load a scene, tick once, then read the components back.
struct RenderContentWorld {
    RenderContentWorld() {
        registerTestAssets();
        // The string is the type name that scene files use. A component missing here could not be
        // created from a file.
        ComponentRegistry::add<Camera>("host.Camera");
        ComponentRegistry::add<Light>("host.Light");
        ComponentRegistry::add<MeshRenderer>("host.MeshRenderer");
        ComponentRegistry::add<LineRenderer>("host.LineRenderer");
        ComponentRegistry::add<TrailRenderer>("host.TrailRenderer");
        ComponentRegistry::add<ParticleSystem>("host.ParticleSystem");
        ComponentRegistry::add<RenderSettings>("host.RenderSettings");
        ComponentRegistry::add<TankModel>("host.TankModel");
        ComponentRegistry::add<Terrain>("host.Terrain");
        // An absolute path put together at compile time, so the fixtures are found from any
        // working directory.
        ContentRoot::set(TB_SOURCE_DIR "/tests/host/render_content/fixtures");
    }
    // The content root is global; without the reset a later test would go on reading the fixtures.
    ~RenderContentWorld() { ContentRoot::reset(); }

    // Finds a component by object path. The result is a reference, so there is nothing to return
    // when it is missing: the function throws, which ends the test as failed with the path in the
    // message.
    template <class T>
    T& on(const char* path) {
        SceneObject* o = world.find(path);
        EXPECT_TRUE(o) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no component on ") + path);
        return *c;
    }

    // Must stay the first member: the services below are created through it and owned by it.
    World world{3};
    SceneManager& scenes = world.addService<SceneManager>(world);
    RenderSystem& render = world.addService<RenderSystem>(world);
};

void expectColour(const Color& got, const Color& want) {
    // The tolerance is finer than one step of an 8-bit channel, 1/255 or about 0.004, so a colour
    // byte that is off by one still fails.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "channel " << i;
}

TEST(RenderContent, EveryRenderComponentLoadsWithItsFields) {
    RenderContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("RenderFields")) << w.scenes.lastError().describe();
    // One tick lets the components start and the render step run, which fills in the stats read
    // below.
    w.world.tick(kFrame);

    const RenderEnvironment& env = w.render.environment();
    expectColour(env.ambient, {0.2f, 0.25f, 0.3f, 1.0f});
    // Channels given as bytes are divided by 255, so 0x20 becomes about 0.125.
    expectColour(env.skyZenith, {0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 1.0f});
    expectColour(env.fogColour, {0.6f, 0.7f, 0.8f, 1.0f});
    EXPECT_FLOAT_EQ(env.fogStart, 40.0f);
    EXPECT_FLOAT_EQ(env.fogEnd, 160.0f);
    EXPECT_FLOAT_EQ(env.sunIntensity, 1.5f);

    const Camera& eye = w.on<Camera>("Eye");
    EXPECT_FLOAT_EQ(eye.fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(eye.nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(eye.farClipPlane, 400.0f);
    EXPECT_FLOAT_EQ(eye.depth, -1.0f);
    // All 32 layer bits are set.
    EXPECT_EQ(eye.cullingMask, 0xFFFFFFFFu);
    expectColour(eye.backgroundColor, {0.1f, 0.2f, 0.3f, 1.0f});
    const Camera& sight = w.on<Camera>("Sight");
    EXPECT_FALSE(sight.enabled());
    EXPECT_EQ(sight.clearFlags, ClearMode::SolidColour);
    EXPECT_FLOAT_EQ(sight.rect.x, 0.7f);
    EXPECT_FLOAT_EQ(sight.rect.height, 0.28f);
    // Main is the tagged, enabled camera. Pointer equality shows that it is the component from the
    // file.
    EXPECT_EQ(Camera::main(), &eye);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&w.on<Camera>("Eye")});  // the disabled sight is left out
    EXPECT_EQ(w.render.stats().cameras, 1);

    const Light& sun = w.on<Light>("Sun");
    EXPECT_EQ(sun.type, Light::Type::Directional);
    EXPECT_FALSE(sun.shadows);
    EXPECT_FLOAT_EQ(sun.intensity, 1.2f);
    const Light& lamp = w.on<Light>("Lamp");
    EXPECT_EQ(lamp.type, Light::Type::Point);
    EXPECT_FLOAT_EQ(lamp.range, 12.0f);
    expectColour(lamp.color, {1.0f, 0x80 / 255.0f, 0.0f, 1.0f});

    MeshRenderer& crate = w.on<MeshRenderer>("Crate");
    MeshRenderer& crate2 = w.on<MeshRenderer>("Crate2");
    // Both pointers are followed below, so a mesh or material that failed to load has to stop the
    // test here.
    ASSERT_TRUE(crate.mesh() && crate.sharedMaterial());
    EXPECT_FALSE(crate.castShadows);
    EXPECT_NEAR(crate.mesh()->boundsMax().y - crate.mesh()->boundsMin().y, 2.0f, 1e-4f);
    const Material& m = *crate.sharedMaterial();
    expectColour(m.colour, {0.8f, 0.6f, 0.4f, 1.0f});
    // A name without its folder resolves to the same texture as the full one.
    EXPECT_EQ(m.mainTexture, TextureLibrary::get("crate"));
    EXPECT_EQ(m.mainTextureOffset, Vec2(0.25f, 0.0f));
    EXPECT_EQ(m.mainTextureScale, Vec2(2.0f, 2.0f));
    expectColour(m.emissionColour, {0.1f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(m.enableInstancing);
    EXPECT_EQ(m.shading, Material::Shading::Unlit);
    EXPECT_EQ(m.blend, Material::Blend::Alpha);
    EXPECT_TRUE(m.doubleSided);
    // Equal descriptions are one asset; a renderer's own edits still stay its own.
    EXPECT_EQ(crate.mesh(), crate2.mesh());
    EXPECT_EQ(crate.sharedMaterial(), crate2.sharedMaterial());
    // This gives crate a private copy, so crate2 still shows the colour from the file.
    crate.material()->colour = Color(0.0f, 1.0f, 0.0f, 1.0f);
    expectColour(crate2.sharedMaterial()->colour, {0.8f, 0.6f, 0.4f, 1.0f});

    const auto triangles = [&](const char* path) { return w.on<MeshRenderer>(path).mesh()->triangleCount(); };
    EXPECT_GT(triangles("Shapes/Cylinder"), 8u);
    EXPECT_GT(triangles("Shapes/Sphere"), triangles("Shapes/Capsule"));  // default rings against 4
    // 2 x 2 cells of two triangles.
    EXPECT_EQ(triangles("Shapes/Plane"), 2u * 2u * 2u);
    // 8 x 8 cells of two triangles, which is 128.
    EXPECT_EQ(triangles("Shapes/Hills"), 8u * 8u * 2u);
    const Mesh& hills = *w.on<MeshRenderer>("Shapes/Hills").mesh();
    EXPECT_NEAR(hills.boundsMax().x, 20.0f, 1e-4f);
    // The height is compared as a difference, so the check does not depend on where the lowest
    // point lies.
    EXPECT_NEAR(hills.boundsMax().y - hills.boundsMin().y, 3.0f, 1e-3f);

    const LineRenderer& line = w.on<LineRenderer>("Line");
    ASSERT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.getPosition(1), Vec3(1, 1, 0));
    EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line.endWidth, 0.05f);
    expectColour(line.endColor, {0.0f, 0.0f, 1.0f, 0.5f});
    EXPECT_FALSE(line.useWorldSpace);

    const TrailRenderer& trail = w.on<TrailRenderer>("Trail");
    EXPECT_FLOAT_EQ(trail.time, 1.5f);
    EXPECT_FLOAT_EQ(trail.startWidth, 0.4f);
    EXPECT_FLOAT_EQ(trail.minVertexDistance, 0.2f);
    EXPECT_FALSE(trail.emitting);

    const ParticleSystem& smoke = w.on<ParticleSystem>("Smoke");
    EXPECT_FALSE(smoke.looping);
    EXPECT_FLOAT_EQ(smoke.startLifetime, 1.5f);
    EXPECT_FLOAT_EQ(smoke.endSizeFactor, 3.0f);
    EXPECT_FLOAT_EQ(smoke.gravityModifier, -0.1f);
    // The length is checked first because the entries are read by index below.
    ASSERT_EQ(smoke.bursts.size(), 2u);
    EXPECT_EQ(smoke.bursts[0].count, 12);
    EXPECT_FLOAT_EQ(smoke.bursts[1].time, 1.0f);
    EXPECT_EQ(smoke.maxParticles, 50);
    EXPECT_EQ(smoke.simulationSpace, ParticleSystem::Space::Local);
    EXPECT_EQ(smoke.randomSeed, 9u);
    EXPECT_EQ(smoke.sharedMaterial()->blend, Material::Blend::Additive);
    EXPECT_TRUE(smoke.isPlaying());        // played on awake
    EXPECT_EQ(smoke.particleCount(), 12);  // the burst at 0 s, no rate

    // The tank's generated model hangs under its object, belts ready to scroll.
    SceneObject& tank = *w.world.find("Tank");
    // The file holds only the style's name; loading turns it into a pointer to the registered
    // entry.
    EXPECT_EQ(w.on<TankModel>("Tank").style, TankModels::style("heavy"));
    // The model's root is named after the style, so the paths begin with heavy. This one stops the
    // test on failure because the belt is dereferenced below.
    ASSERT_TRUE(tank.findChild("heavy/TrackLeft"));
    EXPECT_TRUE(tank.findChild("heavy/Turret/Gun/Muzzle"));
    EXPECT_TRUE(tank.findChild("heavy/WheelsRight/Wheel0"));
    EXPECT_EQ(tank.findChild("heavy/TrackLeft")->getComponent<MeshRenderer>()->sharedMaterial()->mainTexture,
              TextureLibrary::get("trackBelt"));

    // The terrain draws through a renderer it added, and answers heights in world space.
    SceneObject& ground = *w.world.find("Ground");
    const Terrain& terrain = *ground.getComponent<Terrain>();
    const MeshRenderer* groundRenderer = ground.getComponent<MeshRenderer>();
    ASSERT_TRUE(groundRenderer && groundRenderer->mesh());
    // 32 cells a side, which means 33 samples a side.
    EXPECT_EQ(groundRenderer->mesh()->triangleCount(), 32u * 32u * 2u);
    EXPECT_EQ(groundRenderer->sharedMaterial()->mainTexture, TextureLibrary::get("grass"));
    ASSERT_TRUE(terrain.field());
    // Starting values beyond any real height, so the first sample replaces both.
    float lowest = 1e9f;
    float highest = -1e9f;
    // The step is 100 / 32 = 3.125, exactly one cell, so the scan meets each of the 33 x 33
    // samples and no extreme is missed. The extra 0.01 keeps the last one at 50, and points on the
    // border must still give a height.
    for (float x = -50; x <= 50.01f; x += 100.0f / 32) {
        for (float z = -50; z <= 50.01f; z += 100.0f / 32) {
            float h = *terrain.heightAt({x, 100.0f, z});
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    }
    // The heights are stretched to the full range: the lowest sample lies at 0 and the highest at
    // the terrain's height.
    EXPECT_NEAR(lowest, 0.0f, 1e-3f);
    EXPECT_NEAR(highest, 5.0f, 1e-3f);
    // A grid point's height is the mesh vertex there.
    const MeshVertex& v = groundRenderer->mesh()->vertices()[5 * 33 + 7];
    // Mesh positions start at the corner while heightAt takes world coordinates of a centred
    // terrain, hence the shift by half of 100. The y passed in does not affect the answer.
    EXPECT_NEAR(*terrain.heightAt({v.position.x - 50.0f, 0.0f, v.position.z - 50.0f}), v.position.y, 1e-3f);
}

TEST(RenderContent, SettingsLeaveTheEnvironmentWhenDisabled) {
    RenderContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("RenderFields")) << w.scenes.lastError().describe();
    w.world.tick(kFrame);
    ASSERT_FLOAT_EQ(w.render.environment().fogStart, 40.0f);
    SceneObject& settings = *w.world.find("Environment");
    settings.setActive(false);
    // There is no tick in between: the settings must withdraw during setActive itself. The
    // comparison is with a freshly made environment, so changed defaults do not break the test.
    EXPECT_FLOAT_EQ(w.render.environment().fogStart, RenderEnvironment{}.fogStart);
    settings.setActive(true);
    EXPECT_FLOAT_EQ(w.render.environment().fogStart, 40.0f);
}

TEST(RenderContent, ACopyOfALiveTankKeepsOneModelAndDisabledCamerasStayDisabled) {
    RenderContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("RenderFields")) << w.scenes.lastError().describe();
    w.world.tick(kFrame);
    // The source has been ticked and already carries its generated model as a child, which is
    // copied along. The copied component must adopt that child instead of building another.
    SceneObject* copy = instantiate(*w.world.find("Tank"), Vec3(20, 0, 0), math::identity());
    ASSERT_TRUE(copy);
    int models = 0;
    // Each comparison adds 1 for a child named heavy, so a second model would show as 2.
    for (const Transform* child : copy->transform().children()) models += child->sceneObject()->name() == "heavy";
    EXPECT_EQ(models, 1);
    // The copy must point to its own child, not to the model of the original.
    EXPECT_EQ(copy->getComponent<TankModel>()->model(), copy->findChild("heavy"));

    SceneObject* sight = instantiate(*w.world.find("Sight"));
    ASSERT_TRUE(sight);
    EXPECT_FALSE(sight->getComponent<Camera>()->enabled());
    w.world.tick(kFrame);
    // Eye alone is counted: the original sight and its copy are both disabled.
    EXPECT_EQ(w.render.stats().cameras, 1);
}

TEST(RenderContent, SameTerrainSeedSameGroundOtherSeedOtherGround) {
    HeightField a(17, 5);
    HeightField b(17, 5);
    HeightField c(17, 6);
    // The heights are compared exactly, without tolerance: equal arguments must give the same
    // ground bit for bit.
    EXPECT_EQ(a.heights(), b.heights());
    EXPECT_NE(a.heights(), c.heights());
}

// One broken scene and its expected error: the file's name under scenes/bad, the JSON pointer to
// the offending value, and a fragment of the message.
struct BadFile {
    const char* scene;
    const char* pointer;
    const char* says;  // part of the message
};

class RenderContentBadFile : public ::testing::TestWithParam<BadFile> {};

// Runs once per row of the table at the end. A load has to fail as a whole and say where and why,
// so that an error in a file can be found from the message alone.
TEST_P(RenderContentBadFile, FailsWithTheFileTheValueAndWhatWasExpected) {
    RenderContentWorld w;
    const BadFile& bad = GetParam();
    EXPECT_FALSE(w.scenes.loadScene(std::string("bad/") + bad.scene));
    const ContentError& e = w.scenes.lastError();
    EXPECT_EQ(e.file, std::string("scenes/bad/") + bad.scene + ".json");
    EXPECT_EQ(e.pointer, bad.pointer);
    // Only a fragment is compared, so the rest of the wording can change freely.
    EXPECT_NE(e.describe().find(bad.says), std::string::npos) << e.describe();
    // The tick gives anything queued by the failed load a chance to appear before the world is
    // checked for being empty.
    w.world.tick(kFrame);
    EXPECT_TRUE(w.world.roots().empty());  // nothing of the bad file was made
}

TEST(RenderContent, ANamedMaterialIsOneSharedInstanceAndOneRecolourReachesEveryUser) {
    RenderContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("SharedMaterial")) << w.scenes.lastError().describe();
    w.world.tick(kFrame);
    MeshRenderer& a = w.on<MeshRenderer>("CrateA");
    MeshRenderer& b = w.on<MeshRenderer>("CrateB");
    ASSERT_TRUE(a.sharedMaterial());
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
    // The scene and the library hand out one instance, so code can reach the crates' material by
    // name without knowing who uses it.
    EXPECT_EQ(a.sharedMaterial(), MaterialLibrary::get("materials/TestOlive"));
    EXPECT_EQ(a.sharedMaterial()->mainTexture, TextureLibrary::get("textures/crate"));
    EXPECT_EQ(b.mesh(), MeshLibrary::get("meshes/TestCrate"));
    SceneObject& tank = *w.world.find("Tank");
    const MeshRenderer& hull = *tank.findChild("heavy/Hull")->getComponent<MeshRenderer>();
    EXPECT_EQ(hull.sharedMaterial(), a.sharedMaterial()) << "the tank takes its body material by name";

    // A day/night swap or a team recolour writes the shared material once.
    a.sharedMaterial()->colour = Color(0.9f, 0.1f, 0.1f, 1);
    expectColour(b.sharedMaterial()->colour, Color(0.9f, 0.1f, 0.1f, 1));
    expectColour(hull.sharedMaterial()->colour, Color(0.9f, 0.1f, 0.1f, 1));
    // A material written out inside the scene is an instance of its own and keeps its red.
    expectColour(w.on<MeshRenderer>("Inline").sharedMaterial()->colour, Color(1, 0, 0, 1));

    // A second load of the scene finds the same instance, recolour and all.
    ASSERT_TRUE(w.scenes.loadScene("SharedMaterial"));
    // The library keeps the material alive between loads. The crate is looked up again because the
    // earlier references belong to the first load.
    w.world.tick(kFrame);
    expectColour(w.on<MeshRenderer>("CrateA").sharedMaterial()->colour, Color(0.9f, 0.1f, 0.1f, 1));
}

// Pointers count from 0, so /objects/0/components/0 is the first component of the first object.
// When a material file is broken, the pointer stays at the reference in the scene while the
// message names the file and the place inside it. Rows that expect a registered name in the
// message rely on registerTestAssets. The scene name also becomes the test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderContentBadFile,
    ::testing::Values(
        BadFile{"UnknownMesh", "/objects/0/components/0/fields/mesh", "got the string \"cube\""},
        BadFile{"WrongMeshParameter", "/objects/0/components/0/fields/mesh/radius",
                "a box parameter (one of: \"size\")"},
        BadFile{"MeshParameterRange", "/objects/0/components/0/fields/mesh/segments", "a number from 3 to 256"},
        BadFile{"UnknownTexture", "/objects/0/components/0/fields/material/mainTexture", "\"textures/trackBelt\""},
        BadFile{"UnknownMaterialName", "/objects/0/components/0/fields/material",
                "there is no file assets/materials/TankPurple.json"},
        BadFile{"BrokenMaterialFile", "/objects/0/components/0/fields/material",
                "assets/materials/Broken.json: /shininess: expected a field of host.Material"},
        BadFile{"UnknownMeshName", "/objects/0/components/0/fields/mesh", "a registered mesh name"},
        BadFile{"UnknownMaterialField", "/objects/0/components/0/fields/material/colour", "a field of host.Material"},
        BadFile{"UnknownTankStyle", "/objects/0/components/0/fields/style", "\"heavy\""},
        BadFile{"UnknownClearFlags", "/objects/0/components/0/fields/clearFlags", "\"SolidColour\""}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace host
