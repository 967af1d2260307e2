/*
 * Tests making objects at run time, from a template file and from a live object. Both ways must
 * give a finished copy by the time the call returns: hooks run, references inside the copy
 * pointing at its own parts, and references to outside objects kept. When any part cannot be made,
 * the call returns null and the world stays as it was. The tests read the order of hooks from the
 * shared events() list, so they clear it after their setup.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "host/content/Blueprint.h"
#include "host/content/Instantiate.h"

namespace contenttest {
namespace {

using host::SceneObject;
using host::Vec3;

TEST(ContentInstantiate, TemplateCopyIsAwakeWhenTheCallReturns) {
    ContentWorld w;
    SceneObject& holder = w.world.createObject("Holder");
    // Lifting the parent by 10 separates world from local space: the copy must end at (3, 0, 4) in
    // the world, which a position taken as local would miss by 10.
    holder.transform().setPosition({0, 10, 0});
    w.world.tick(0.02f);
    events().clear();

    SceneObject* tank =
        host::instantiate(host::TemplateRef{"Tank"}, Vec3(3, 0, 4), host::math::euler(0, 180, 0), &holder.transform());
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->parentObject(), &holder);
    EXPECT_NEAR(glm::distance(tank->transform().position(), Vec3(3, 0, 4)), 0.0f, 1e-4f);
    // Half a turn of yaw takes forward from +z to -z.
    EXPECT_NEAR(glm::distance(tank->transform().forward(), Vec3(0, 0, -1)), 0.0f, 1e-4f);
    // The parent is created and enabled before its descendant is created. No tick comes between
    // the call and this check, so the hooks must have run inside the call.
    const std::vector<std::string> expected = {"Tank.OnCreate", "Tank.OnEnable", "Gun.OnCreate", "Gun.OnEnable"};
    EXPECT_EQ(events(), expected);
    const Probe* body = tank->getComponent<Probe>();
    EXPECT_TRUE(body->targetAtCreate);
    EXPECT_FLOAT_EQ(tank->findChild("Turret/Gun")->getComponent<Probe>()->speed, 8);

    // Two copies are independent.
    SceneObject* second = host::instantiate(host::TemplateRef{"Tank"});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parentObject(), nullptr);
    // The partner must be the gun of this very copy; a reference shared with the template or the
    // first tank would compare unequal.
    EXPECT_EQ(second->getComponent<Probe>()->partner.get(), second->findChild("Turret/Gun")->getComponent<Probe>());
}

TEST(ContentInstantiate, BadOrMissingTemplateCreatesNothing) {
    ContentWorld w;
    w.world.tick(0.02f);
    EXPECT_EQ(host::instantiate(host::TemplateRef{"NoSuchTank"}), nullptr);
    EXPECT_EQ(host::instantiate(host::TemplateRef{"bad/Dangling"}), nullptr);
    EXPECT_EQ(host::instantiate(host::TemplateRef{"../scenes/Base"}), nullptr);
    EXPECT_TRUE(w.world.roots().empty());
    EXPECT_TRUE(events().empty());
    // Counts live probes anywhere, so it also catches parts that were built for the bad template
    // and never reached the world.
    EXPECT_EQ(Probe::alive, 0);

    // Where instantiate() turns a failure into null, prepare() throws it, which lets the test read
    // the file and pointer of the fault.
    auto blueprint = host::Blueprint::forTemplate("bad/Dangling");
    try {
        blueprint->prepare();
        FAIL() << "dangling reference accepted";
    } catch (const host::ContentException& e) {
        EXPECT_EQ(e.error().file, "templates/bad/Dangling.json");
        EXPECT_EQ(e.error().pointer, "/components/0/fields/target");
    }
}

TEST(ContentInstantiate, LiveObjectCopyRepointsInnerReferencesAndKeepsOuterOnes) {
    ContentWorld w;
    SceneObject& outside = w.world.createObject("Outside");
    SceneObject& source = w.world.createObject("Source");
    SceneObject& child = w.world.createObject("Child", &source.transform());
    child.transform().setLocalPosition({0, 1, 0});
    Probe& p = source.addComponent<Probe>();
    p.speed = 4;
    p.mode = Mode::Slow;
    p.points = {{1, 2, 3}};
    p.target = &child;
    // One reference leads out of the copied tree and one back to its root, so a single list covers
    // both the kept and the repointed case.
    p.group = {&outside, &source};
    p.setEnabled(false);
    // The child refers up to its parent's component while the parent refers down to the child.
    // Neither can be resolved in one pass from the top, so the copier has to know the whole new
    // tree first.
    Probe& c = child.addComponent<Probe>();
    c.partner = &p;
    c.anchor = &outside.transform();
    child.setActive(false);
    events().clear();

    SceneObject* copy = host::instantiate(source, Vec3(5, 0, 0), host::math::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(events(), std::vector<std::string>{"Source.OnCreate"});  // disabled, child inactive
    SceneObject* copiedChild = copy->findChild("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->activeSelf());
    EXPECT_EQ(copiedChild->transform().localPosition(), Vec3(0, 1, 0));
    const Probe& cp = *copy->getComponent<Probe>();
    EXPECT_FALSE(cp.enabled());
    EXPECT_FLOAT_EQ(cp.speed, 4);
    EXPECT_EQ(cp.mode, Mode::Slow);
    EXPECT_EQ(cp.points, p.points);
    EXPECT_EQ(cp.target.get(), copiedChild);
    EXPECT_EQ(cp.group[0].get(), &outside);
    // The source's reference to itself becomes the copy's reference to itself.
    EXPECT_EQ(cp.group[1].get(), copy);
    const Probe& cc = *copiedChild->getComponent<Probe>();
    EXPECT_EQ(cc.partner.get(), &cp);
    EXPECT_EQ(cc.anchor.get(), &outside.transform());
    EXPECT_EQ(p.target.get(), &child);  // the source is unchanged
}

class Unregistered final : public host::Component {};

// The component without a registration sits on the child, so the refusal must cover the whole
// tree. A copy that merely skipped the child would add a second root.
TEST(ContentInstantiate, LiveObjectWithAnUnregisteredComponentIsNotCopied) {
    ContentWorld w;
    SceneObject& source = w.world.createObject("Source");
    w.world.createObject("Child", &source.transform()).addComponent<Unregistered>();
    EXPECT_EQ(host::instantiate(source), nullptr);
    EXPECT_EQ(w.world.roots().size(), 1u);
}

}  // namespace
}  // namespace contenttest
