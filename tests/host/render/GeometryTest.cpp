// Procedural meshes, textures and the tank model family.
#include <gtest/gtest.h>

#include <set>

#include "host/core/World.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ModelBuilder.h"
#include "host/render/Primitives.h"
#include "host/render/ProceduralTextures.h"
#include "host/render/TankModels.h"

namespace host {
namespace {

// Every triangle of a convex, origin-centred mesh faces away from the centre (front faces
// are what the backend keeps).
void expectOutward(const Mesh& mesh, Vec3 centre, const char* label) {
    int wrong = 0;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec3 a = v[idx[i]].position;
        Vec3 b = v[idx[i + 1]].position;
        Vec3 c = v[idx[i + 2]].position;
        Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;  // pole slivers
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
    const Case cases[] = {
        {"box", Primitives::box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"cylinder", Primitives::cylinder(0.5f, 2.0f, 24), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"sphere", Primitives::sphere(1.0f, 24, 16), {-1, -1, -1}, {1, 1, 1}},
        {"capsule", Primitives::capsule(0.5f, 3.0f, 16, 8), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"prism", Primitives::prism({{1, 0}, {1, 1}, {-1, 1}, {-1, 0}}, 2.0f), {-1, 0, -1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.mesh->triangleCount(), 0u) << c.label;
        expectOutward(*c.mesh, c.mesh->boundsCenter(), c.label);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(c.mesh->boundsMin()[k], c.min[k], 1e-3f) << c.label;
            EXPECT_NEAR(c.mesh->boundsMax()[k], c.max[k], 1e-3f) << c.label;
        }
    }
}

TEST(RenderPrimitives, PlaneAndTerrainFaceUp) {
    std::vector<float> heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    auto terrain = Primitives::terrain(heights, 3, 3, {10, 5, 20});
    auto plane = Primitives::plane({4, 4}, 2);
    for (const Mesh* m : {terrain.get(), plane.get()}) {
        const auto& v = m->vertices();
        const auto& idx = m->indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 face =
                glm::cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position);
            EXPECT_GT(face.y, 0.0f);
        }
    }
    EXPECT_EQ(terrain->triangleCount(), 8u);
    // The middle sample is the peak at full height, at the centre of the span.
    EXPECT_EQ(terrain->vertices()[4].position, Vec3(5, 5, 10));
    EXPECT_FLOAT_EQ(terrain->boundsMax().y, 5.0f);
    EXPECT_EQ(terrain->boundsMin(), Vec3(0, 0, 0));
}

TEST(RenderProceduralTextures, EveryNameMakesOneSharedTexture) {
    for (const std::string& name : ProceduralTextures::names()) {
        auto t = ProceduralTextures::get(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t, ProceduralTextures::get(name)) << name;
        EXPECT_EQ(t->pixels().size(), static_cast<std::size_t>(t->width() * t->height() * t->bytesPerPixel()));
    }
    EXPECT_FALSE(ProceduralTextures::get("no such texture"));
    // The crosshair is see-through between its ring and its centre dot.
    auto crosshair = ProceduralTextures::get("crosshair");
    EXPECT_GT(crosshair->pixel(32, 32).a, 0.9f);
    EXPECT_LT(crosshair->pixel(26, 26).a, 0.1f);
    EXPECT_EQ(ProceduralTextures::get("trackBelt")->wrap, Texture::Wrap::Repeat);
}

TEST(RenderTankModels, StylesDifferAndKeepThePartsTheGameNeeds) {
    ASSERT_GE(TankModels::names().size(), 6u);
    std::set<std::size_t> triangleCounts;
    std::set<std::string> bodyColours;
    for (const std::string& name : TankModels::names()) {
        auto model = TankModels::model(name);
        ASSERT_TRUE(model) << name;
        EXPECT_EQ(model, TankModels::model(name));
        triangleCounts.insert(model->triangleCount());
        const ModelPart* turret = model->root.find("Turret");
        ASSERT_TRUE(turret) << name;
        ASSERT_EQ(turret->children.size(), 1u);
        EXPECT_EQ(turret->children[0].name, "Gun");
        ASSERT_TRUE(turret->children[0].find("Muzzle"));
        for (const char* part : {"Hull", "TrackLeft", "TrackRight", "WheelsLeft", "WheelsRight", "Wheel0"})
            EXPECT_TRUE(model->root.find(part)) << name << " " << part;
        EXPECT_EQ(model->root.find("TrackLeft")->material->mainTexture, ProceduralTextures::get("trackBelt"));
        Color c = model->root.find("Hull")->material->colour;
        bodyColours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_GE(triangleCounts.size(), 6u);
    EXPECT_EQ(bodyColours.size(), TankModels::names().size());
    EXPECT_FALSE(TankModels::model("no such tank"));
}

TEST(RenderModelBuilder, CopiesShareBodyMaterialsButNotBelts) {
    World world;
    auto model = TankModels::model("heavy");
    SceneObject& a = ModelBuilder::instantiate(world, *model);
    SceneObject& b = ModelBuilder::instantiate(world, *model);
    SceneObject* gun = a.findChild("Turret/Gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->parentObject()->name(), "Turret");
    EXPECT_EQ(a.findChild("WheelsLeft")->transform().childCount(), TankModels::style("heavy")->wheels);
    auto renderer = [](SceneObject& root, const char* path) {
        return root.findChild(path)->getComponent<MeshRenderer>();
    };
    EXPECT_EQ(renderer(a, "Hull")->sharedMaterial(), renderer(b, "Hull")->sharedMaterial());
    EXPECT_NE(renderer(a, "TrackLeft")->sharedMaterial(), renderer(b, "TrackLeft")->sharedMaterial());
    EXPECT_NE(renderer(a, "TrackLeft")->sharedMaterial(), renderer(a, "TrackRight")->sharedMaterial());
    // Scrolling one belt leaves the other tank's belt where it was.
    renderer(a, "TrackLeft")->material()->mainTextureOffset.x += 0.25f;
    EXPECT_EQ(renderer(b, "TrackLeft")->sharedMaterial()->mainTextureOffset.x, 0.0f);
    // The muzzle sits ahead of the turret at the gun's length.
    float length = TankModels::style("heavy")->gunLength;
    Vec3 muzzle = a.findChild("Turret/Gun/Muzzle")->transform().position();
    EXPECT_NEAR(muzzle.z - gun->transform().position().z, length, 1e-4f);
}

}  // namespace
}  // namespace host
