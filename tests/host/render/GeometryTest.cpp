// Procedural meshes, the named asset libraries and the tank model mechanism.
#include <gtest/gtest.h>

#include <set>

#include "host/core/World.h"
#include "host/render/MaterialLibrary.h"
#include "host/render/MeshLibrary.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ModelBuilder.h"
#include "host/render/Primitives.h"
#include "host/render/TankModels.h"
#include "host/render/TextureLibrary.h"

namespace host {
namespace {

// Every triangle of a convex, origin-centred mesh faces away from the centre (front faces
// are what the backend keeps).
void expectOutward(const Mesh& mesh, Vec3 centre, const char* label) {
    // Failures are counted and checked once after the loop, so a badly wound mesh gives one
    // message with its number of wrong triangles instead of one per triangle.
    int wrong = 0;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // Writing the bound as i + 2 < size keeps the unsigned arithmetic from wrapping on an empty
    // index list, and it skips an incomplete last triple.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec3 a = v[idx[i]].position;
        Vec3 b = v[idx[i + 1]].position;
        Vec3 c = v[idx[i + 2]].position;
        // The corner order a, b, c decides which way this normal points, and its length is twice
        // the triangle's area. Swapping two indices flips it.
        Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;  // pole slivers
        // The vector from the centre to the triangle's centroid points outward on a convex shape,
        // so the dot product must be positive. On the 2 x 4 x 6 box, a +x face has its centroid at
        // x = 1 and a normal along +x, which passes. A face edge-on to the centre gives zero and
        // counts as wrong.
        if (glm::dot(face, (a + b + c) / 3.0f - centre) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << label;
}

TEST(RenderPrimitives, ClosedShapesFaceOutwardWithTheirSizes) {
    struct Case {
        const char* label;
        std::shared_ptr<Mesh> mesh;
        Vec3 min;
        Vec3 max;
    };
    // The expected bounds fix what the size arguments mean: the capsule's 3.0 is its whole height
    // with the caps, giving y from -1.5 to 1.5, and the prism's 2.0 is its depth, split evenly
    // about z = 0.
    const Case cases[] = {
        {"box", Primitives::box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"cylinder", Primitives::cylinder(0.5f, 2.0f, 24), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"sphere", Primitives::sphere(1.0f, 24, 16), {-1, -1, -1}, {1, 1, 1}},
        {"capsule", Primitives::capsule(0.5f, 3.0f, 16, 8), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"prism", Primitives::prism({{1, 0}, {1, 1}, {-1, 1}, {-1, 0}}, 2.0f), {-1, 0, -1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // An empty mesh would pass the facing check with nothing counted, so it has to be ruled
        // out first.
        ASSERT_GT(c.mesh->triangleCount(), 0u) << c.label;
        // The prism's outline starts at y = 0, so its middle is (0, 0.5, 0). Measuring from the
        // origin would put its bottom face edge-on and fail it.
        expectOutward(*c.mesh, c.mesh->boundsCenter(), c.label);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(c.mesh->boundsMin()[k], c.min[k], 1e-3f) << c.label;
            EXPECT_NEAR(c.mesh->boundsMax()[k], c.max[k], 1e-3f) << c.label;
        }
    }
}

TEST(RenderPrimitives, PlaneAndTerrainFaceUp) {
    // Nine samples for a 3 x 3 grid, with the single 1 at index 4, the middle row and column.
    // Heights are fractions of the span's y, so that sample stands at 1 * 5 = 5.
    std::vector<float> heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    auto terrain = Primitives::terrain(heights, 3, 3, {10, 5, 20});
    auto plane = Primitives::plane({4, 4}, 2);
    for (const Mesh* m : {terrain.get(), plane.get()}) {
        const auto& v = m->vertices();
        const auto& idx = m->indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 face =
                glm::cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position);
            // The comparison is strict and slivers are not skipped here, so a triangle without
            // area fails too.
            EXPECT_GT(face.y, 0.0f);
        }
    }
    // Three samples a side make 2 x 2 cells of two triangles each.
    EXPECT_EQ(terrain->triangleCount(), 8u);
    // The middle sample is the peak at full height, at the centre of the span.
    EXPECT_EQ(terrain->vertices()[4].position, Vec3(5, 5, 10));
    EXPECT_FLOAT_EQ(terrain->boundsMax().y, 5.0f);
    // Terrain starts at its corner and extends towards positive x and z, unlike the primitives
    // centred on the origin.
    EXPECT_EQ(terrain->boundsMin(), Vec3(0, 0, 0));
}

TEST(RenderAssetLibraries, NamedAssetsAreOneSharedInstanceMadeOnFirstUse) {
    int made = 0;
    // The factory counts its calls through a reference to the local, so it may run only while this
    // test is in progress.
    TextureLibrary::add("textures/testStripes", [&made] {
        ++made;
        return Texture::solid(Color(1, 0, 0, 1));
    });
    EXPECT_EQ(made, 0) << "made at the first request, not at registration";
    auto t = TextureLibrary::get("textures/testStripes");
    ASSERT_TRUE(t);
    EXPECT_EQ(t, TextureLibrary::get("testStripes")) << "a bare name is in textures/";
    EXPECT_EQ(t->name(), "textures/testStripes");
    // Two requests under two spellings ran the factory once, so both names lead to the same entry.
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(TextureLibrary::get("textures/nobodyRegisteredThis"));
    EXPECT_TRUE(TextureLibrary::get("textures/white")) << "the host's own fallback";

    MeshLibrary::add("meshes/TestCube", [] { return Primitives::box(Vec3(2.0f)); });
    auto cube = MeshLibrary::get("meshes/TestCube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube, MeshLibrary::get("meshes/TestCube"));
    EXPECT_FLOAT_EQ(cube->boundsMax().x, 1.0f);
    EXPECT_FALSE(MeshLibrary::get("meshes/Nothing"));

    auto published = std::make_shared<Material>(Color(0, 1, 0, 1));
    MaterialLibrary::put("materials/TestPublished", published);
    EXPECT_EQ(MaterialLibrary::get("materials/TestPublished"), published);
    std::string why;
    EXPECT_FALSE(MaterialLibrary::get("materials/NoSuchMaterial", &why));
    EXPECT_NE(why.find("assets/materials/NoSuchMaterial.json"), std::string::npos) << why;
}

// A style registered the way the game registers its own.
const TankStyle& testStyle() {
    // The static runs the registration once, however many tests ask for the style. It refers to
    // the library's entry, not to the local s, which is gone when the lambda returns, so that
    // entry must stay valid while other styles are added.
    static const TankStyle& style = []() -> const TankStyle& {
        TankStyle s;
        s.name = "testHeavy";
        s.wheels = 7;
        s.gunLength = 3.6f;
        TankModels::add(s);
        return *TankModels::style("testHeavy");
    }();
    return style;
}

TEST(RenderTankModels, AStylePublishesItsMaterialsByNameOrTakesNamedOnes) {
    const TankStyle& style = testStyle();
    auto model = TankModels::model(style.name);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->root.find("Hull")->material, MaterialLibrary::get("materials/tanks/testHeavy/Body"));
    EXPECT_EQ(model->root.find("Turret")->material, MaterialLibrary::get("materials/tanks/testHeavy/Body"));
    EXPECT_EQ(model->root.find("TrackLeft")->material, MaterialLibrary::get("materials/tanks/testHeavy/Track"));
    EXPECT_EQ(model->root.find("Wheel0")->material, MaterialLibrary::get("materials/tanks/testHeavy/Wheels"));

    auto olive = std::make_shared<Material>(Color(0.3f, 0.4f, 0.2f, 1));
    MaterialLibrary::put("materials/TestOlive", olive);
    // Working on a copy under a new name leaves the shared testHeavy entry as the other tests
    // expect it.
    TankStyle named = style;
    named.name = "testNamed";
    named.bodyMaterial = "materials/TestOlive";
    TankModels::add(named);
    EXPECT_EQ(TankModels::model("testNamed")->root.find("Hull")->material, olive);
    EXPECT_FALSE(TankModels::model("no such tank"));
}

TEST(RenderModelBuilder, CopiesShareBodyMaterialsButNotBelts) {
    World world;
    auto model = TankModels::model(testStyle().name);
    SceneObject& a = ModelBuilder::instantiate(world, *model);
    SceneObject& b = ModelBuilder::instantiate(world, *model);
    SceneObject* gun = a.findChild("Turret/Gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->parentObject()->name(), "Turret");
    // Road wheels, then the sprocket and the idler, all turned by the track animation.
    EXPECT_EQ(a.findChild("WheelsLeft")->transform().childCount(), testStyle().wheels + 2);
    EXPECT_TRUE(a.findChild("WheelsLeft/Sprocket"));
    auto renderer = [](SceneObject& root, const char* path) {
        return root.findChild(path)->getComponent<MeshRenderer>();
    };
    EXPECT_EQ(renderer(a, "Hull")->sharedMaterial(), renderer(b, "Hull")->sharedMaterial());
    EXPECT_NE(renderer(a, "TrackLeft")->sharedMaterial(), renderer(b, "TrackLeft")->sharedMaterial());
    // The belts of one tank are separate as well, so each side can scroll at its own rate.
    EXPECT_NE(renderer(a, "TrackLeft")->sharedMaterial(), renderer(a, "TrackRight")->sharedMaterial());
    // Scrolling one belt leaves the other tank's belt where it was.
    renderer(a, "TrackLeft")->material()->mainTextureOffset.x += 0.25f;
    EXPECT_EQ(renderer(b, "TrackLeft")->sharedMaterial()->mainTextureOffset.x, 0.0f);
    // The muzzle sits ahead of the turret at the gun's length.
    float length = testStyle().gunLength;
    Vec3 muzzle = a.findChild("Turret/Gun/Muzzle")->transform().position();
    // Subtracting the gun's own position leaves 3.6 along z wherever the tank stands, as long as
    // it is not turned.
    EXPECT_NEAR(muzzle.z - gun->transform().position().z, length, 1e-4f);
}

}  // namespace
}  // namespace host
