/*
 * Checks the geometry and bookkeeping of a tree of transforms: world poses derived from parents,
 * reparenting, sibling order, change listeners and references to destroyed targets. Each test
 * builds a small tree in a world of its own, sets a pose or a parent, and compares the result with
 * values worked out by hand. The calls take effect at once, so no test ticks its world. The
 * listener tests keep a running total of calls, so each expected number builds on the steps before
 * it.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"

using namespace host;

namespace {
// Compares each axis by itself with a small tolerance, since rotations leave rounding errors that
// an exact comparison would trip over.
void expectVec(Vec3 actual, Vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct CountingListener final : TransformListener {
    int calls = 0;
    void onTransformChanged(Transform&) override { ++calls; }
};
}  // namespace

TEST(CoreTransform, WorldPoseComesFromTheParentChain) {
    World world;
    Transform& parent = world.createObject("p").transform();
    Transform& child = world.createObject("c", &parent).transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale(Vec3(2));
    child.setLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned right to (2, 0, 0) and then moved
    // by the parent's 10 along x, which gives 12.
    expectVec(child.position(), {12, 0, 0}, "forward of a parent turned right and scaled twice");
    expectVec(child.forward(), math::kRight);
    expectVec(parent.inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length, whereas the vector on the next line is
    // scaled as well and comes out with length 2.
    expectVec(parent.transformDirection(math::kForward), math::kRight);
    expectVec(parent.transformVector(math::kForward), {2, 0, 0});

    // Undoing the parent takes off its position, leaving (0, 5, 0), and halves that for the scale
    // of 2. The turn about y does not affect a point on that axis.
    child.setPosition({10, 5, 0});
    expectVec(child.localPosition(), {0, 2.5f, 0}, "a world set is stored as local values");
}

TEST(CoreTransform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    World world;
    Transform& a = world.createObject("a").transform();
    Transform& b = world.createObject("b").transform();
    Transform& c = world.createObject("c").transform();
    a.setPosition({1, 2, 3});
    a.setEulerAngles({0, 45, 0});
    c.setPosition({5, 0, 0});
    c.setParent(&a);
    expectVec(c.position(), {5, 0, 0});
    EXPECT_EQ(world.roots().size(), 2u);
    // With false the local values stay and the world pose may jump. The new parent was never
    // moved, so world and local position agree.
    c.setParent(&b, false);
    expectVec(c.position(), c.localPosition());
    a.setParent(&a);  // refused: an object cannot be its own parent
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(CoreTransform, LookAtRotateAndSiblingOrder) {
    World world;
    Transform& t = world.createObject("t").transform();
    t.setPosition({0, 0, 0});
    t.lookAt(Vec3{0, 0, -10});
    expectVec(t.forward(), math::kBack);
    t.setRotation(math::identity());
    t.rotate({0, 90, 0});
    expectVec(t.forward(), math::kRight);
    // The transform sits on the pivot, so it only turns in place: from facing right, another 90
    // degrees faces it back.
    t.rotateAround({0, 0, 0}, math::kUp, 90);
    expectVec(t.forward(), math::kBack);

    Transform& p = world.createObject("p").transform();
    Transform& x = world.createObject("x", &p).transform();
    Transform& y = world.createObject("y", &p).transform();
    // x was created first and so stood first. Moving it to the end puts y at index 0 and x at
    // index 1.
    x.setAsLastSibling();
    EXPECT_EQ(p.child(0), &y);
    EXPECT_EQ(x.siblingIndex(), 1);
    EXPECT_EQ(p.find("x"), &x);
}

TEST(CoreTransform, ListenersHearMovesOfTheirTransformAndOfAncestors) {
    World world;
    Transform& parent = world.createObject("p").transform();
    Transform& child = world.createObject("c", &parent).transform();
    CountingListener listener;
    child.addListener(&listener);
    child.setPosition({1, 0, 0});
    parent.setEulerAngles({0, 10, 0});
    EXPECT_EQ(listener.calls, 2);
    child.removeListener(&listener);
    parent.setPosition({0, 1, 0});
    EXPECT_EQ(listener.calls, 2);
}

// Moves are told down only the branches holding a listener; the count of listeners below each
// transform follows reparenting and destruction.
TEST(CoreTransform, ListenersDeepInAHierarchyStillHearAfterReparenting) {
    World world;
    Transform& a = world.createObject("a").transform();
    Transform& b = world.createObject("b").transform();
    Transform& middle = world.createObject("m", &a).transform();
    Transform& leaf = world.createObject("l", &middle).transform();
    // A branch without any listener, next to the one that holds the leaf.
    world.createObject("quiet", &a);
    CountingListener listener;
    leaf.addListener(&listener);
    leaf.addListener(&listener);  // once only
    a.setPosition({1, 0, 0});
    EXPECT_EQ(listener.calls, 1);
    // The leaf keeps its world position here, yet a new parent anywhere above it counts as a
    // change and is reported.
    middle.setParent(&b);  // itself a move of the leaf
    EXPECT_EQ(listener.calls, 2);
    a.setPosition({2, 0, 0});
    EXPECT_EQ(listener.calls, 2) << "no longer below a";
    b.setPosition({3, 0, 0});
    EXPECT_EQ(listener.calls, 3);
    leaf.setParent(nullptr);
    EXPECT_EQ(listener.calls, 4);
    b.setPosition({4, 0, 0});
    EXPECT_EQ(listener.calls, 4);
    // This brings the fifth call. The listener is removed after it, so the later move of a adds
    // none.
    leaf.setParent(&a);
    leaf.removeListener(&listener);
    leaf.removeListener(&listener);  // a second removal changes nothing
    a.setPosition({5, 0, 0});
    EXPECT_EQ(listener.calls, 5);  // the reparenting only
    CountingListener other;
    a.addListener(&other);
    a.setPosition({6, 0, 0});
    EXPECT_EQ(other.calls, 1);
}

TEST(CoreRef, ARefTestsFalseOnceItsTargetIsDestroyed) {
    World world;
    SceneObject& o = world.createObject("o");
    Ref<SceneObject> ref(o);
    Ref<Transform> tref(o.transform());
    Ref<SceneObject> empty;
    EXPECT_TRUE(ref);
    EXPECT_FALSE(empty);
    EXPECT_EQ(ref->name(), "o");
    // Takes effect without a tick, and the object's transform goes with it, so both refs turn
    // false.
    world.destroyImmediate(o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    EXPECT_EQ(ref.get(), nullptr);
}
