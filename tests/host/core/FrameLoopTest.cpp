/*
 * Runs whole worlds through ticks of 0.02 s and checks which hooks run, in what order and in which
 * frame. Most tests attach Recorder components, which append entries such as "a.update" to a log,
 * then clear the log after the set-up and compare what one tick or call added. Small behaviours
 * and a service defined here cover what a log cannot show: creation inside a pass, hooks inherited
 * from a base, and the current world as a hook sees it. The log is declared before the world
 * because the world's end can still write to it. Other tests query the world again after each
 * change, to catch remembered answers that have gone stale.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using host::World;
using Log = std::vector<std::string>;

TEST(CoreFrameLoop, HooksRunInLoopOrderAndDestructionWaitsForTheEndOfTheFrame) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& o = world.createObject("a");
    o.addComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a.create", "a.enable"})) << "creation runs OnCreate and OnEnable at once";

    log.clear();
    world.tick(0.02f);
    // At time scale 1 a tick of 0.02 s yields exactly one physics step, which comes before the
    // update.
    EXPECT_EQ(log, (Log{"a.start", "a.physics", "a.update", "a.late", "a.gui"}));

    log.clear();
    host::Ref<host::SceneObject> ref(o);
    world.destroy(o);
    EXPECT_TRUE(ref) << "destroy only marks";
    world.tick(0.02f);
    // The marked object still gets every per-frame hook of this tick, and only then disable and
    // destroy. There is no second start, since that ran in the first tick.
    EXPECT_EQ(log, (Log{"a.physics", "a.update", "a.late", "a.gui", "a.disable", "a.destroy"}));
    EXPECT_FALSE(ref);
}

// Adds a second recorder from its own OnUpdate: the newcomer starts in the next frame.
class Spawner final : public host::Behaviour {
public:
    // Only a reference to the log is kept, so the log has to outlive the spawner.
    explicit Spawner(Log& log) : log_(log) {}
    void OnUpdate() override {
        // Without the flag each update would create another "late" object, and the second frame's
        // log would no longer belong to one newcomer.
        if (!done_) sceneObject()->world().createObject("late").addComponent<Recorder>(log_, "b");
        done_ = true;
    }

private:
    Log& log_;
    bool done_ = false;
};

TEST(CoreFrameLoop, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    world.createObject("spawner").addComponent<Spawner>(log);
    world.tick(0.02f);
    EXPECT_EQ(log, (Log{"b.create", "b.enable"})) << "no late update or gui before its start";
    log.clear();
    world.tick(0.02f);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "b.start");
    EXPECT_EQ(log[2], "b.update");
}

TEST(CoreFrameLoop, FixedStepsFollowTheTimeScale) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Steps follow scaled time. At scale 0.5 a frame adds 0.01 s, so a step falls due every second
    // frame and 10 frames give 5. At scale 2 a frame adds 0.04 s, which is two steps, so 5 frames
    // give 10. At scale 0 no time passes and no step runs.
    for (const Case c : {Case{1, 10, 10}, Case{0.5f, 10, 5}, Case{0, 10, 0}, Case{2, 5, 10}}) {
        Log log;
        World world;
        world.createObject("a").addComponent<Recorder>(log, "a");
        world.clock().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) world.tick(0.02f);
        EXPECT_EQ(std::count(log.begin(), log.end(), "a.physics"), c.expectedSteps) << "time scale " << c.timeScale;
        // The clock advances by scaled time too: 10 frames at scale 0.5 end at 0.1 s. The
        // tolerance takes up rounding of the summed frame times.
        EXPECT_NEAR(world.clock().time, 0.02 * c.frames * c.timeScale, 1e-6);
    }
}

TEST(CoreFrameLoop, ActivationRunsEnableAndDisableThroughTheHierarchyInOrder) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& parent = world.createObject("p");
    host::SceneObject& child = world.createObject("c", &parent.transform());
    parent.addComponent<Recorder>(log, "p");
    child.addComponent<Recorder>(log, "c");
    log.clear();

    parent.setActive(false);
    // The parent comes before its child, and the child is disabled although its own flag stays
    // set.
    EXPECT_EQ(log, (Log{"p.disable", "c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    log.clear();
    // The child is already disabled through its parent, so clearing its own flag logs nothing.
    child.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(log, (Log{"p.enable"})) << "a child inactive by itself stays disabled";

    log.clear();
    world.tick(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.update"), 0);
}

// The frame loop stops calling a hook a class left empty; a class that fills in only some hooks,
// directly or through a base of its own, still gets each of them every frame.
class UpdateOnly : public host::Behaviour {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};
// Its update hook comes only from the base class, so working out which hooks a class fills in has
// to count inherited overrides as well as its own.
class GuiToo final : public UpdateOnly {
public:
    int guis = 0, steps = 0;
    void OnGui() override { ++guis; }
    void OnPhysicsStep() override { ++steps; }
};

TEST(CoreFrameLoop, HooksAClassFillsInRunEveryFrame) {
    World world;
    UpdateOnly& plain = world.createObject("plain").addComponent<UpdateOnly>();
    GuiToo& both = world.createObject("both").addComponent<GuiToo>();
    // Three ticks at time scale 1 give three physics steps, so the step count matches the frame
    // count.
    for (int i = 0; i < 3; ++i) world.tick(0.02f);
    EXPECT_EQ(plain.updates, 3);
    EXPECT_EQ(both.updates, 3);
    EXPECT_EQ(both.guis, 3);
    EXPECT_EQ(both.steps, 3);
}

// Whether an object is active in the hierarchy is remembered between changes: every way the
// answer can change (a flag anywhere above, a new parent, creation under a parent) is seen.
TEST(CoreFrameLoop, ActiveInHierarchyFollowsFlagsAndParentsAnywhereAbove) {
    World world;
    host::SceneObject& top = world.createObject("top");
    host::SceneObject& middle = world.createObject("middle", &top.transform());
    host::SceneObject& leaf = world.createObject("leaf", &middle.transform());
    host::SceneObject& elsewhere = world.createObject("elsewhere");
    // Asking before any change lets the world remember an answer, so the checks below would catch
    // one that was not refreshed.
    EXPECT_TRUE(leaf.activeInHierarchy());

    top.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "a grandparent's flag";
    // A new object has its own flag set, so a false answer here can come only from the inactive
    // grandparent.
    host::SceneObject& late = world.createObject("late", &middle.transform());
    EXPECT_FALSE(late.activeInHierarchy()) << "created under an inactive parent";

    leaf.transform().setParent(&elsewhere.transform());
    EXPECT_TRUE(leaf.activeInHierarchy()) << "moved under an active parent";
    elsewhere.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Without a parent only the object's own flag counts, and that was never cleared.
    leaf.transform().setParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "a root of its own";

    // One flag at the top brings back both the child and the grandchild created while it was off.
    top.setActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
    EXPECT_TRUE(middle.activeInHierarchy());
}

TEST(CoreFrameLoop, CreationOnAnInactiveObjectWaitsForActivation) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& o = world.createObject("a");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>(log, "a");
    EXPECT_TRUE(log.empty());
    // Disabled before the object has ever been active, so activation runs OnCreate alone. OnEnable
    // waits until the component itself is enabled.
    r.setEnabled(false);
    o.setActive(true);
    EXPECT_EQ(log, (Log{"a.create"})) << "a disabled component is created but not enabled";
    r.setEnabled(true);
    EXPECT_EQ(log, (Log{"a.create", "a.enable"}));
}

TEST(CoreFrameLoop, DeferredComponentsAwakenAfterTheirFieldsAreSet) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& root = world.createObject("root");
    host::SceneObject& child = world.createObject("child", &root.transform());
    // The object takes ownership of a ready-made component and runs no hook yet, which leaves time
    // to set its fields before OnCreate reads them.
    root.addComponentDeferred(std::make_unique<Recorder>(log, "r"));
    child.addComponentDeferred(std::make_unique<Recorder>(log, "c"));
    EXPECT_TRUE(log.empty());
    // One call on the root reaches the child too. Each component gets create and enable together,
    // the parent's before the child's.
    world.awaken(root);
    EXPECT_EQ(log, (Log{"r.create", "r.enable", "c.create", "c.enable"}));
}

TEST(CoreFrameLoop, DestroyingAParentTakesItsChildrenAndDisablesBeforeDestroying) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& parent = world.createObject("p");
    host::SceneObject& child = world.createObject("c", &parent.transform());
    parent.addComponent<Recorder>(log, "p");
    child.addComponent<Recorder>(log, "c");
    host::Ref<host::SceneObject> childRef(child);
    log.clear();
    world.destroy(parent);
    world.destroy(child);  // both marked: the child goes once
    world.tick(0.02f);
    // The tick logs the ordinary frame hooks first, so only the last four entries belong to the
    // destruction. Every disable runs before the first destroy, which means an OnDisable can still
    // use the other objects of the doomed tree.
    const Log tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Log{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world.roots().empty());
}

TEST(CoreFrameLoop, DestroyingAComponentLeavesTheObject) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& o = world.createObject("a");
    auto& r = o.addComponent<Recorder>(log, "a");
    host::Ref<Recorder> ref(r);
    world.destroy(r);
    // Lookups skip the component from the moment it is marked, although it is freed only in the
    // tick below.
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr) << "a marked component is no longer found";
    world.tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.components().size(), 1u) << "only the transform remains";
}

TEST(CoreFrameLoop, BareComponentsHaveNoObjectAndNoHooks) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    // The world owns this component directly, without a scene object. That is why its object and
    // transform are null, while a Ref can still track it.
    auto& bare = world.createBare<Recorder>(log, "bare");
    world.tick(0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bare.sceneObject(), nullptr);
    EXPECT_EQ(bare.transform(), nullptr);
    EXPECT_TRUE(host::Ref<Recorder>(bare));
}

TEST(CoreFrameLoop, SceneSwapDestroysTheOldObjectsButKeepsPersistentOnes) {
    World world;
    host::SceneObject& old = world.createObject("old");
    host::SceneObject& keep = world.createObject("keep");
    keep.setPersistent(true);
    host::Ref<host::SceneObject> oldRef(old), keepRef(keep);
    // The call only schedules. The swap happens in the next tick, where the old objects go and the
    // callback fills the new scene.
    world.scheduleSceneSwap("Next", [](World& w) { w.createObject("new"); });
    EXPECT_TRUE(oldRef);
    world.tick(0.02f);
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(world.find("new"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Next");
}

TEST(CoreFrameLoop, LookupsFollowHierarchyOrderAndSkipInactiveObjects) {
    Log log;  // outlives the world, whose end still logs OnDestroy
    World world;
    host::SceneObject& a = world.createObject("a");
    host::SceneObject& b = world.createObject("b", &a.transform());
    host::SceneObject& c = world.createObject("c", &b.transform());
    b.setTag("Enemy");
    c.setTag("Enemy");
    c.addComponent<Recorder>(log, "c");
    // Both objects carry the tag. The search goes from parent to child, so b is found before c.
    EXPECT_EQ(world.findWithTag("Enemy"), &b);
    EXPECT_EQ(world.findAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(world.find("a/b/c"), &c);
    // The search upwards starts at the object itself, so c finds its own transform and not that of
    // b.
    EXPECT_EQ(c.getComponentInParent<host::Transform>(), &c.transform());
    EXPECT_NE(world.findFirst<Recorder>(), nullptr);
    // This hides c as well, since it sits below b, though its own flag is still set. Passing true
    // to the lookups below includes inactive objects.
    b.setActive(false);
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.findFirst<Recorder>(), nullptr);
    EXPECT_NE(world.findFirst<Recorder>(true), nullptr);
    EXPECT_EQ(a.getComponentInChildren<Recorder>(true), c.getComponent<Recorder>());
}

// findAllWithTag keeps its answer between calls: every change a walk would see must show.
TEST(CoreFrameLoop, TagLookupsFollowEveryChangeOfTheHierarchy) {
    World world;
    host::SceneObject& a = world.createObject("a");
    host::SceneObject& b = world.createObject("b");
    host::SceneObject& c = world.createObject("c", &a.transform());
    for (host::SceneObject* o : {&a, &b, &c}) o->setTag("Enemy");
    using List = std::vector<host::SceneObject*>;
    // The order is depth first: a, then its child c, and only then the next root b.
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&a, &c, &b}));
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&a, &c, &b})) << "asked again";
    b.transform().setAsFirstSibling();
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&b, &a, &c})) << "roots reordered";
    host::SceneObject& d = world.createObject("d", &a.transform());
    d.setTag("Enemy");
    d.transform().setAsFirstSibling();
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&b, &a, &d, &c})) << "a new child, first of its siblings";
    // A changed tag must refresh two answers, the one for the old tag and the one for the new.
    c.setTag("Player");
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&b, &a, &d}));
    EXPECT_EQ(world.findAllWithTag("Player"), (List{&c}));
    a.setActive(false);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&b}));
    a.setActive(true);
    // Now d is below b, so it is listed straight after b and ahead of a.
    d.transform().setParent(&b.transform());
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&b, &d, &a}));
    // Destroying b takes its child d along, and c has become a Player, so a is the only Enemy
    // left.
    world.destroy(b);
    world.tick(0.02f);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (List{&a}));
}

// A service that adds more services from inside a pass, as PhysicsWorld::of does on first use.
class GrowingService final : public host::Service {
public:
    explicit GrowingService(World& world) : world_(world) {}
    void OnFrameStart() override {
        // Sixteen additions in one pass would make a list kept in one block of memory move while
        // it is being walked. The loop over services must survive that.
        for (int i = 0; i < 16; ++i) world_.addService<host::Service>();
        ++frames;
    }
    int frames = 0;

private:
    World& world_;
};

TEST(CoreFrameLoop, AServiceAddedDuringAPassJoinsSafely) {
    World world;
    auto& grower = world.addService<GrowingService>(world);
    world.tick(0.02f);
    world.tick(0.02f);
    // Exactly one call per tick: the additions neither repeat nor skip the service that made them.
    EXPECT_EQ(grower.frames, 2);
    // Lookup by type still finds this service among the 32 plain ones added over two frames.
    EXPECT_EQ(world.service<GrowingService>(), &grower);
}

TEST(CoreFrameLoop, DestroyingABareComponentFreesItAtTheEndOfTheFrame) {
    Log log;
    World world;
    auto& bare = world.createBare<Recorder>(log, "bare");
    host::Ref<Recorder> ref(bare);
    world.destroy(bare);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    world.tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.empty()) << "a bare component never got OnCreate, so it gets no OnDestroy";
}

TEST(CoreFrameLoop, WorldsEndingOutOfOrderLeaveTheNewestLiveWorldCurrent) {
    // Held by pointers so that the worlds can end in another order than the reverse of their
    // creation.
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    auto third = std::make_unique<World>();
    EXPECT_EQ(&World::current(), third.get());
    // The third world is current, so ending the second must not change the answer, but the second
    // must also be forgotten for when the third ends.
    second.reset();  // ends out of order
    EXPECT_EQ(&World::current(), third.get());
    third.reset();
    EXPECT_EQ(&World::current(), first.get()) << "never the freed second world";
    first.reset();
    EXPECT_FALSE(World::hasCurrent());
    EXPECT_THROW(World::current(), std::logic_error) << "no hidden fallback world";
}

// Notes the world that is current in its hooks.
class CurrentWorldProbe final : public host::Behaviour {
public:
    void OnCreate() override { inCreate = &World::current(); }
    void OnUpdate() override { inUpdate = &World::current(); }
    // The probe is freed together with its world, so the last observation is written to a variable
    // outside it. That pointer must be set before the probe is destroyed, as it starts out null.
    void OnDestroy() override { *inDestroy = &World::current(); }
    World* inCreate = nullptr;
    World* inUpdate = nullptr;
    World** inDestroy = nullptr;
};

TEST(CoreFrameLoop, AnOlderWorldsHooksSeeThatWorldAsCurrent) {
    World* seenAtEnd = nullptr;
    World* lateSeenAtEnd = nullptr;
    auto older = std::make_unique<World>();
    auto& probe = older->createObject("probe").addComponent<CurrentWorldProbe>();
    probe.inDestroy = &seenAtEnd;
    // Created after the older world, so it is the current one whenever no hook of the older world
    // is running.
    World newer;
    host::SceneObject& late = older->createObject("late");
    // The deferred add returns a reference to a more general type, and the cast gives back access
    // to the probe's own fields.
    auto& lateProbe = static_cast<CurrentWorldProbe&>(late.addComponentDeferred(std::make_unique<CurrentWorldProbe>()));
    lateProbe.inDestroy = &lateSeenAtEnd;
    older->awaken(late);  // as a scene load into the older world does
    // The older world makes itself current while it awakens objects, not only while it ticks.
    EXPECT_EQ(lateProbe.inCreate, older.get());
    older->tick(0.02f);
    EXPECT_EQ(probe.inUpdate, older.get());
    EXPECT_EQ(&World::current(), &newer) << "the newest live world again after the frame";
    // Kept because the reset clears the pointer. It is used only to compare addresses and is never
    // followed after the world has ended.
    World* const ended = older.get();
    older.reset();  // ends out of order
    EXPECT_EQ(seenAtEnd, ended);
    EXPECT_EQ(lateSeenAtEnd, ended);
    EXPECT_EQ(&World::current(), &newer);
}
