/*
 * Tests loading a scene file from start to end: values of each field kind, references, nested
 * templates with overrides, and the error for each kind of bad file. loadScene() reads and checks
 * the whole file first, and the new scene takes over at the next tick, so a failed load leaves the
 * running one untouched. The tests compare hooks in events() and the Probe counters, both shared
 * state, to see what was built, woken and destroyed. The last test covers which paths may be
 * resolved within the content folder.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "host/content/Instantiate.h"
#include "host/content/SceneManager.h"

namespace contenttest {
namespace {

using host::SceneObject;
using host::Vec3;

// Gives null for a path that finds no object. Callers that use the result directly rely on the
// scene file holding that object.
const Probe* probeOn(const host::World& world, std::string_view path) {
    SceneObject* o = world.find(path);
    return o ? o->getComponent<Probe>() : nullptr;
}

// Compares with a small tolerance, because positions and directions that pass through rotations do
// not come out exact.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A template a field names is read while the scene loads (what it needs is made then, not in the
// frame that first spawns it), yet nothing of it enters the world, and a broken one still only
// fails when something spawns it.
TEST(ContentSceneLoad, TemplatesNamedByFieldsAreReadWithTheSceneButNotPlaced) {
    ContentWorld w;
    // The counter is shared by the whole process and may already be above 0, so the difference is
    // what counts.
    const int madeBefore = Probe::made;
    ASSERT_TRUE(w.scenes.loadScene("Spawns")) << w.scenes.lastError().describe();
    w.world.tick(0.02f);
    // The two launchers alone would give 2; anything above that was made for a template that was
    // read ahead.
    EXPECT_GT(Probe::made - madeBefore, 2) << "the two launchers and the tank template's probes";
    // Probes made while reading the template are gone again, and just those of the two launchers
    // live.
    EXPECT_EQ(Probe::alive, 2);
    EXPECT_EQ(w.world.roots().size(), 2u);
    // rfind with position 0 tests for a prefix, so this counts the events that belong to neither
    // launcher.
    EXPECT_EQ(std::count_if(
                  events().begin(), events().end(),
                  [](const std::string& e) { return e.rfind("Launcher.", 0) != 0 && e.rfind("BadLauncher.", 0) != 0; }),
              0)
        << "no hook of a template that was only read";
    // The scene loaded although this field names a broken template. A field naming a template with
    // no file is stricter: it fails the load, as the MissingTemplateField row of the table below
    // expects.
    EXPECT_EQ(host::instantiate(probeOn(w.world, "BadLauncher")->spawn), nullptr);
    EXPECT_NE(host::instantiate(probeOn(w.world, "Launcher")->spawn), nullptr);
}

TEST(ContentSceneLoad, EveryFieldKindLoadsAndReferencesResolveBeforeOnCreate) {
    ContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("AllFields")) << w.scenes.lastError().describe();
    w.world.tick(0.02f);
    EXPECT_EQ(w.scenes.activeSceneName(), "AllFields");

    SceneObject* probe = w.world.find("Probe");
    SceneObject* other = w.world.find("Other");
    ASSERT_TRUE(probe && other);
    EXPECT_EQ(probe->tag(), "Player");
    EXPECT_EQ(probe->layer(), 8);
    expectNear(probe->transform().position(), {1, 2, 3});
    expectNear(probe->transform().forward(), {1, 0, 0});  // yaw 90 turns +z to +x
    expectNear(probe->transform().localScale(), {2, 2, 2});

    const Probe& p = *probe->getComponent<Probe>();
    EXPECT_EQ(p.count, -4);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_DOUBLE_EQ(p.precise, 0.125);
    EXPECT_TRUE(p.flag);
    // 200 is accepted here, while the IntegerRange row below has 300 refused for the same field.
    EXPECT_EQ(p.small, 200);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.mode, Mode::Fast);
    EXPECT_EQ(p.size, host::Vec2(3, 4));
    EXPECT_EQ(p.offset, Vec3(1, 2, 3));
    EXPECT_NEAR(p.tint.r, 1.0f, 1e-6f);
    // Colour channels are bytes scaled to 0..1: 128 gives about 0.502 and 64 about 0.251.
    EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(p.tint.a, 64 / 255.0f, 1e-6f);
    // Compared by angle, as a quaternion and its negative stand for the same rotation and their
    // components would differ.
    EXPECT_NEAR(host::math::angle(p.turn, host::math::identity()), 0.0f, 1e-3f);
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[1], Vec3(0, 1, 0));
    EXPECT_EQ(p.target.get(), other);
    EXPECT_EQ(p.partner.get(), other->getComponent<Probe>());
    EXPECT_EQ(p.anchor.get(), &other->transform());
    EXPECT_EQ(p.marker.get(), other->getComponent<Marker>());
    ASSERT_EQ(p.group.size(), 3u);
    EXPECT_EQ(p.group[0].get(), other);
    EXPECT_EQ(p.group[1].get(), probe);
    // An empty entry keeps its place in the list instead of being dropped, so indices still match
    // the file.
    EXPECT_FALSE(p.group[2]);
    EXPECT_EQ(p.spawn.path, "Gun");
    EXPECT_EQ(p.texture.path, "textures/sand.png");
    EXPECT_TRUE(std::filesystem::exists(p.texture.absolute()));
    EXPECT_FLOAT_EQ(p.range.high, 2.0f);
    ASSERT_EQ(p.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(p.ranges[0].low, 3.0f);
    EXPECT_FLOAT_EQ(p.ranges[1].high, 4.0f);
    EXPECT_TRUE(p.targetAtCreate);
    EXPECT_EQ(probe->getComponent<Marker>()->value, 7);

    // The inactive child: loaded, disabled, colour with alpha 1, partner by component id, not created yet.
    SceneObject* child = probe->findChild("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    const Probe& c = *child->getComponent<Probe>();
    EXPECT_FALSE(c.enabled());
    EXPECT_EQ(c.tint, host::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A quarter turn about z takes +x to +y.
    expectNear(c.turn * Vec3(1, 0, 0), {0, 1, 0});
    EXPECT_EQ(c.mode, Mode::Slow);
    EXPECT_EQ(c.partner.get(), &p);
    EXPECT_EQ(std::count(events().begin(), events().end(), "Child.OnCreate"), 0);
}

TEST(ContentSceneLoad, NestedTemplatesTakeTheOutermostOverride) {
    ContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("Nested")) << w.scenes.lastError().describe();
    w.world.tick(0.02f);

    const auto& roots = w.world.roots();
    // The two tanks and the Watcher; roots keep the order of the file, which the two lines below
    // depend on.
    ASSERT_EQ(roots.size(), 3u);
    SceneObject& a = *roots[0];
    SceneObject& b = *roots[1];
    // The scene renames the first tank alone, so the second keeps the name from its template.
    EXPECT_EQ(a.name(), "Tank A");
    EXPECT_EQ(b.name(), "Tank");
    EXPECT_EQ(a.tag(), "Enemy");
    expectNear(a.transform().position(), {10, 0, 0});

    const Probe* gunA = a.findChild("Turret/Gun")->getComponent<Probe>();
    const Probe* gunB = b.findChild("Turret/Gun")->getComponent<Probe>();
    ASSERT_TRUE(gunA && gunB);
    EXPECT_EQ(gunA->label, "outer");  // scene
    // Three files set this one value. The outermost wins: 9 from the scene on tank A, and 8 from
    // the tank template on B, where the scene says nothing.
    EXPECT_FLOAT_EQ(gunA->speed, 9);  // scene over tank over turret
    EXPECT_EQ(gunA->count, 2);        // tank
    EXPECT_EQ(gunB->label, "gun");    // the gun template's own value
    EXPECT_FLOAT_EQ(gunB->speed, 8);  // tank over turret
    EXPECT_EQ(gunB->count, 2);

    // References inside a template stay inside its own copy.
    SceneObject* muzzleA = a.findChild("Turret/Gun/Muzzle");
    // Both guns come from one template, yet each must aim at the muzzle of its own tank. A
    // reference resolved once for the template would make the two share one.
    EXPECT_EQ(gunA->target.get(), muzzleA);
    EXPECT_EQ(gunB->target.get(), b.findChild("Turret/Gun/Muzzle"));
    expectNear(muzzleA->transform().localPosition(), {0, 0, 2});
    const Probe* bodyA = a.getComponent<Probe>();
    // The scene switches off the body probe of A, and the matching check on B shows that the
    // override did not leak into the shared template.
    EXPECT_FALSE(bodyA->enabled());
    EXPECT_EQ(bodyA->partner.get(), gunA);
    EXPECT_EQ(bodyA->anchor.get(), &muzzleA->transform());
    EXPECT_EQ(bodyA->target.get(), &a);
    EXPECT_TRUE(b.getComponent<Probe>()->enabled());
    ASSERT_NE(b.getComponent<Marker>(), nullptr);
    EXPECT_EQ(b.getComponent<Marker>()->value, 5);

    // The scene reaches into a template use by instance ids.
    const Probe* watcher = probeOn(w.world, "Watcher");
    // Watcher stands outside the tank, so its references can reach the gun and turret only through
    // the ids given to that use of the template.
    EXPECT_EQ(watcher->partner.get(), gunA);
    EXPECT_EQ(watcher->target.get(), a.findChild("Turret"));
}

struct BadFile {
    const char* scene;
    // The file that holds the fault, which is the template's and not the scene's when the template
    // itself is broken.
    const char* file;
    const char* pointer;
    // Line and column are set for text that is not valid JSON. A fault in well-formed JSON leaves
    // both at 0 and is placed by the pointer instead.
    int line;
    int column;
    const char* expected;  // a part of the message
};

// A scene name maps to scenes/<name>.json. Two rows expect a text position, Syntax and
// BrokenTemplate. Three expect a template's file: BrokenTemplate, TemplateLoop and InnerReference.
// Pointers start at the root of the file they belong to, so those in a template begin with
// /children or /components and not with /objects.
const BadFile kBadFiles[] = {
    {"bad/Syntax", "scenes/bad/Syntax.json", "", 3, 18, "valid JSON (syntax error while parsing object key"},
    {"bad/UnknownType", "scenes/bad/UnknownType.json", "/objects/0/components/0/type", 0, 0,
     "a registered component type, got the string \"Test.Nope\""},
    {"bad/UnknownField", "scenes/bad/UnknownField.json", "/objects/1/components/1/fields/sped", 0, 0,
     "a field of Test.Probe (one of: count, speed,"},
    {"bad/WrongValueType", "scenes/bad/WrongValueType.json", "/objects/3/components/0/fields/speed", 0, 0,
     "a number, got the string \"fast\""},
    {"bad/NestedValue", "scenes/bad/NestedValue.json", "/objects/0/children/0/components/0/fields/points/1/1", 0, 0,
     "a number, got the string \"x\""},
    {"bad/IntegerRange", "scenes/bad/IntegerRange.json", "/objects/0/components/0/fields/small", 0, 0,
     "a non-negative integer, got the number 300"},
    {"bad/BadEnum", "scenes/bad/BadEnum.json", "/objects/0/components/0/fields/mode", 0, 0,
     "one of \"Off\", \"Slow\", \"Fast\", got the string \"Sideways\""},
    {"bad/BadColour", "scenes/bad/BadColour.json", "/objects/0/components/0/fields/tint", 0, 0, "\"#RRGGBB(AA)\""},
    {"bad/DanglingReference", "scenes/bad/DanglingReference.json", "/objects/0/components/0/fields/target", 0, 0,
     "a reference to an object in this file (\"ghost\" is no id"},
    {"bad/WrongReferenceType", "scenes/bad/WrongReferenceType.json", "/objects/1/components/0/fields/partner", 0, 0,
     "a reference to a Test.Probe component (\"plain\" has none)"},
    {"bad/MissingTemplate", "scenes/bad/MissingTemplate.json", "/objects/1/template", 0, 0,
     "an existing template \"NoSuchTank\" (templates/NoSuchTank.json)"},
    {"bad/MissingTemplateField", "scenes/bad/MissingTemplateField.json", "/objects/0/components/0/fields/spawn", 0, 0,
     "an existing template \"NoSuchTank\""},
    {"bad/BrokenTemplate", "templates/bad/Broken.json", "", 4, 34, "valid JSON"},
    {"bad/TemplateLoop", "templates/bad/Loop.json", "/children/0/template", 0, 0,
     "a template that does not contain itself"},
    {"bad/TemplateEscape", "scenes/bad/TemplateEscape.json", "/objects/0/template", 0, 0, "a path without \"..\""},
    {"bad/AssetEscape", "scenes/bad/AssetEscape.json", "/objects/0/components/0/fields/texture", 0, 0,
     "a path without \"..\""},
    {"bad/AbsoluteAsset", "scenes/bad/AbsoluteAsset.json", "/objects/0/components/0/fields/texture", 0, 0,
     "a path relative to the content folder"},
    {"bad/BackslashAsset", "scenes/bad/BackslashAsset.json", "/objects/0/components/0/fields/texture", 0, 0,
     "a path with forward slashes only"},
    {"bad/MissingOverrideTarget", "scenes/bad/MissingOverrideTarget.json", "/objects/0/overrides/barrel", 0, 0,
     "an id inside template \"Gun\" (\"barrel\" is no id in templates/Gun.json)"},
    {"bad/OverrideUnknownField", "scenes/bad/OverrideUnknownField.json", "/objects/0/overrides/gunProbe/fields/speeed",
     0, 0, "a field of Test.Probe"},
    {"bad/DuplicateId", "scenes/bad/DuplicateId.json", "/objects/1/id", 0, 0,
     "an id unique in the file (\"a\" is also at /objects/0/id)"},
    {"bad/BadLayer", "scenes/bad/BadLayer.json", "/objects/0/layer", 0, 0, "a layer 0..31, got the number 40"},
    {"bad/UnknownKey", "scenes/bad/UnknownKey.json", "/objects/0/colour", 0, 0,
     "a key of an object: one of \"id\", \"name\""},
    {"bad/DisabledMarker", "scenes/bad/DisabledMarker.json", "/objects/0/components/0/enabled", 0, 0,
     "true: Test.Marker has no enabled flag"},
    {"bad/InnerReference", "templates/bad/Dangling.json", "/components/0/fields/target", 0, 0, "\"nowhere\" is no id"},
    {"bad/NoSuchScene", "scenes/bad/NoSuchScene.json", "", 0, 0, "an existing, readable file"},
    {"../outside", "scenes/../outside.json", "", 0, 0, "a path without \"..\""},
};

TEST(ContentSceneLoad, BadFilesReportWhereAndWhatAndLeaveTheSceneRunning) {
    ContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("Base"));
    w.world.tick(0.02f);
    SceneObject* keeper = w.world.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A handle rather than the raw pointer, so its loss can be seen without touching a destroyed
    // object.
    const host::Ref<SceneObject> keeperRef(keeper);
    // The baseline for the leak check: each failed load must bring the count back to this number.
    const int probesBefore = Probe::alive;

    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.scene);
        // Cleared for each file, so the single update of Keeper is all that the list may hold
        // after the tick.
        events().clear();
        EXPECT_FALSE(w.scenes.loadScene(bad.scene));
        const host::ContentError& e = w.scenes.lastError();
        EXPECT_EQ(e.file, bad.file);
        EXPECT_EQ(e.pointer, bad.pointer);
        EXPECT_EQ(e.line, bad.line);
        EXPECT_EQ(e.column, bad.column);
        EXPECT_NE(e.expected.find(bad.expected), std::string::npos) << e.expected;
        EXPECT_NE(e.describe().find(bad.file), std::string::npos);

        // Nothing was swapped in, and what was built for the file is gone without a hook.
        EXPECT_FALSE(w.world.sceneSwapPending());
        // If a swap had been queued after all, this tick would carry it out and the checks below
        // would fail.
        w.world.tick(0.02f);
        EXPECT_TRUE(keeperRef);
        EXPECT_EQ(w.world.roots().size(), 1u);
        EXPECT_EQ(w.scenes.activeSceneName(), "Base");
        // A fault found late, such as one in the fourth object, comes after earlier objects may
        // have been built; their probes must be gone again.
        EXPECT_EQ(Probe::alive, probesBefore);
        EXPECT_EQ(events(), std::vector<std::string>{"Keeper.OnUpdate"});
    }
}

TEST(ContentSceneLoad, ContentPathsStayInsideTheContentFolder) {
    ContentWorld w;
    // "scenes/.." is refused although it does not leave the folder, so the rule goes by the
    // presence of ".." and not by where the path ends.
    const char* refused[] = {"", "../secret", "a/../../b", "/etc/passwd", "scenes\\Base.json", "..", "scenes/.."};
    for (const char* name : refused) {
        EXPECT_FALSE(host::ContentRoot::resolve(name)) << name;
    }
    // The explicit length of 18 is 16 characters of path, the NUL and the x. Without it the view
    // would stop at the NUL and equal the valid path checked next.
    EXPECT_FALSE(host::ContentRoot::resolve(std::string_view("scenes/Base.json\0x", 18)));
    EXPECT_TRUE(host::ContentRoot::resolve("scenes/Base.json"));
    EXPECT_TRUE(host::ContentRoot::resolve("scenes/./Base.json"));

    // A link inside the folder that points outside it is refused too.
    const auto root = std::filesystem::temp_directory_path() / ("tb_content_link_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "content" / "scenes");
    { std::ofstream(root / "outside.json") << R"({"objects": []})"; }
    // The link's own path looks harmless as text, so only a check of where it really leads can
    // refuse it.
    std::filesystem::create_symlink(root / "outside.json", root / "content" / "scenes" / "Link.json");
    // The root is the inner content folder, which leaves outside.json next to it and out of
    // bounds.
    host::ContentRoot::set(root / "content");
    std::string why;
    EXPECT_FALSE(host::ContentRoot::resolve("scenes/Link.json", &why));
    EXPECT_EQ(why, "a path inside the content folder");
    // The same rule must hold when the path comes in through a scene name.
    EXPECT_FALSE(w.scenes.loadScene("Link"));
    // rfind with position 0 makes this a prefix test, so the message may go on after the rule.
    EXPECT_EQ(w.scenes.lastError().expected.rfind("a path inside the content folder", 0), 0u);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace contenttest
