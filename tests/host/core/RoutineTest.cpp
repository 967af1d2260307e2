/*
 * Drives routines, timed calls and named messages with ticks of 0.02 s, so that expectations can
 * be counted in frames. Components append to a log when their coroutines or methods run, and the
 * tests compare that log and the world's count of running routines with the expected state. A
 * routine runs up to its first wait inside startRoutine(); later steps happen inside world.tick().
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using host::World;
using Log = std::vector<std::string>;

// Supplies routines with different waits, plus Tick, which timed calls find by name through
// methods().
class Waiter final : public host::Behaviour {
public:
    Log log;
    bool flag = false;
    host::Routine waitSeconds(float s) {
        log.push_back("begin");
        co_await host::WaitSeconds{s};
        log.push_back("after");
    }
    host::Routine waitFlag() {
        // The lambda reads flag through this, so the component must live as long as the routine
        // waits.
        co_await host::WaitUntil{[this] { return flag; }};
        log.push_back("flag");
    }
    // Has no end of its own: it leaves the running() count only when something stops it.
    host::Routine everyFrame() {
        for (;;) {
            log.push_back("tick");
            co_await host::NextFrame{};
        }
    }
    void Tick() { log.push_back("timed"); }
    const host::MethodTable& methods() const override {
        static const host::MethodTable table = host::MethodTable::of<Waiter>({{"Tick", &Waiter::Tick}});
        return table;
    }
};

TEST(CoreRoutines, WaitSecondsCountsGameTimeAndStopsWhileTimeIsFrozen) {
    World world;
    auto& w = world.createObject("w").addComponent<Waiter>();
    w.startRoutine(w.waitSeconds(0.1f));
    EXPECT_EQ(w.log, (Log{"begin"})) << "a routine runs at once up to its first wait";
    world.clock().timeScale = 0;
    for (int i = 0; i < 50; ++i) world.tick(0.02f);
    EXPECT_EQ(w.log.size(), 1u) << "frozen game time never reaches the wait";
    world.clock().timeScale = 1;
    // Four ticks make 0.08 s, short of the 0.1 s wait; the fifth one below reaches it.
    for (int i = 0; i < 4; ++i) world.tick(0.02f);
    EXPECT_EQ(w.log.size(), 1u);
    world.tick(0.02f);
    EXPECT_EQ(w.log, (Log{"begin", "after"}));
}

TEST(CoreRoutines, WaitUntilResumesInTheFrameItHoldsAndEachRoutineRunsOncePerFrame) {
    World world;
    auto& w = world.createObject("w").addComponent<Waiter>();
    w.startRoutine(w.waitFlag());
    w.startRoutine(w.everyFrame());
    world.tick(0.02f);
    world.tick(0.02f);
    // One entry comes from the start call and one from each of the two frames.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "tick"), 3);
    w.flag = true;
    world.tick(0.02f);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "flag"), 1);
}

TEST(CoreRoutines, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    World world;
    host::SceneObject& o = world.createObject("w");
    auto& w = o.addComponent<Waiter>();
    w.startRoutine(w.everyFrame());
    o.setActive(false);
    o.setActive(true);
    world.tick(0.02f);
    // The single entry dates from the start call, before the deactivation.
    EXPECT_EQ(w.log.size(), 1u) << "reactivation does not revive the routine";
    EXPECT_EQ(world.routines().running(), 0);

    w.startRoutine(w.everyFrame());
    EXPECT_EQ(world.routines().running(), 1);
    world.destroy(o);
    world.tick(0.02f);
    EXPECT_EQ(world.routines().running(), 0);
}

TEST(CoreRoutines, DisablingTheComponentKeepsItsRoutines) {
    World world;
    auto& w = world.createObject("w").addComponent<Waiter>();
    w.startRoutine(w.everyFrame());
    // Unlike deactivating the object, this leaves the routine running: one entry from the start,
    // one from the tick.
    w.setEnabled(false);
    world.tick(0.02f);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST(CoreTimedCalls, RepeatingCallsFollowGameTimeAndCancelByName) {
    World world;
    auto& w = world.createObject("w").addComponent<Waiter>();
    // The first number is the delay before the first call, the second the time between calls.
    w.invokeRepeating("Tick", 0.1f, 0.2f);
    for (int i = 0; i < 25; ++i) world.tick(0.02f);  // 0.5 s: calls at 0.1, 0.3, 0.5
    EXPECT_EQ(w.log.size(), 3u);
    EXPECT_TRUE(w.isInvoking("Tick"));
    w.cancelInvoke("Tick");
    for (int i = 0; i < 25; ++i) world.tick(0.02f);
    EXPECT_EQ(w.log.size(), 3u);
    EXPECT_FALSE(w.isInvoking("Tick"));

    w.invoke("Tick", 0.05f);
    world.clock().timeScale = 0;
    for (int i = 0; i < 10; ++i) world.tick(0.02f);
    EXPECT_EQ(w.log.size(), 3u) << "a delayed call waits in frozen time";
    world.clock().timeScale = 1;
    // Three ticks make 0.06 s, just past the 0.05 s delay; the ten frozen ones added nothing.
    for (int i = 0; i < 3; ++i) world.tick(0.02f);
    EXPECT_EQ(w.log.size(), 4u);
}

TEST(CoreMessages, AMessageReachesEveryComponentThatHandlesIt) {
    // Declared before the world so that it outlives the recorders, which hold a reference to it.
    Log log;
    World world;
    host::SceneObject& o = world.createObject("o");
    o.addComponent<Recorder>(log, "a");
    o.addComponent<Recorder>(log, "b");
    o.addComponent<Waiter>();
    // Drops whatever the hooks logged during setup, leaving only the message's entries.
    log.clear();
    // Returns how many components handled the name; Waiter has no Ping and is not counted.
    EXPECT_EQ(o.sendMessage("Ping"), 2);
    EXPECT_EQ(log, (Log{"a.ping", "b.ping"}));
    EXPECT_EQ(o.sendMessage("Nobody"), 0);
}

// Predicates with side effects: they start and stop routines in the middle of the pass.
class Meddler final : public host::Behaviour {
public:
    Log log;
    std::vector<host::RoutineId> started;
    host::RoutineId victim = 0;
    host::Routine idle() {
        for (;;) co_await host::NextFrame{};
    }
    host::Routine longWait() {
        co_await host::WaitSeconds{100};
        log.push_back("long wait over");
    }
    host::Routine spawner() {
        for (;;) {
            co_await host::WaitUntil{[this] {
                // Adds many routines while the pass is polling this one, which would upset a pass
                // that relies on the set of routines staying the same.
                for (int i = 0; i < 64; ++i) started.push_back(startRoutine(idle()));
                return true;
            }};
        }
    }
    host::Routine stopper() {
        co_await host::WaitUntil{[this] {
            // The exchange zeroes victim before the stop, so later polls do not stop it again.
            // Returning false keeps this routine waiting.
            if (victim) stopRoutine(std::exchange(victim, 0));
            return false;
        }};
    }
};

TEST(CoreRoutines, PredicatesThatStartOrStopRoutinesKeepThePassIntact) {
    World world;
    auto& m = world.createObject("m").addComponent<Meddler>();
    m.victim = m.startRoutine(m.idle());
    m.startRoutine(m.stopper());
    m.startRoutine(m.spawner());
    m.startRoutine(m.longWait());
    for (int i = 0; i < 3; ++i) world.tick(0.02f);
    EXPECT_TRUE(m.log.empty()) << "a routine waiting 100 s must not resume after 0.06 s";
    // Three frames with 64 starts each: the predicate is polled once a frame, not in the start
    // call and not again right after the resume.
    EXPECT_EQ(m.started.size(), 3u * 64);
    for (host::RoutineId id : m.started) EXPECT_TRUE(m.isRunning(id));
}

class Composer final : public host::Behaviour {
public:
    Log log;
    // The name is taken by value, so the coroutine frame owns the text it logs after the wait. A
    // reference would depend on the caller's argument staying alive.
    host::Routine step(std::string name, float seconds) {
        log.push_back(name + " begin");
        co_await host::WaitSeconds{seconds};
        log.push_back(name + " end");
    }
    host::Routine instant() {
        log.push_back("instant");
        // Makes this function a coroutine although it has no wait.
        co_return;
    }
    host::Routine sequence() {
        co_await step("a", 0.1f);
        log.push_back("after a");
        co_await instant();
        co_await step("b", 0.1f);
        log.push_back("done");
    }
};

TEST(CoreRoutines, ARoutineAwaitsRoutinesAndResumesInTheFrameTheyEnd) {
    World world;
    auto& c = world.createObject("c").addComponent<Composer>();
    const host::RoutineId id = c.startRoutine(c.sequence());
    // The start call runs through sequence() into step() and stops at the inner wait, so the inner
    // routine's first entry is already there.
    EXPECT_EQ(c.log, (Log{"a begin"}));
    EXPECT_TRUE(c.isRunning(id));
    for (int i = 0; i < 5; ++i) world.tick(0.02f);  // 0.1 s
    EXPECT_EQ(c.log, (Log{"a begin", "a end", "after a", "instant", "b begin"}))
        << "the caller goes on in the same frame, an instant routine does not cost a frame";
    for (int i = 0; i < 5; ++i) world.tick(0.02f);
    EXPECT_EQ(c.log.back(), "done");
    EXPECT_FALSE(c.isRunning(id));
    EXPECT_EQ(world.routines().running(), 0);
}

TEST(CoreRoutines, StoppingTheCallerOrDeactivatingTheOwnerEndsTheAwaitedRoutine) {
    World world;
    auto& c = world.createObject("c").addComponent<Composer>();
    const host::RoutineId id = c.startRoutine(c.sequence());
    // An awaited routine counts separately: sequence() and the step it waits for make two.
    EXPECT_EQ(world.routines().running(), 2);
    c.stopRoutine(id);
    EXPECT_EQ(world.routines().running(), 0);
    // 0.2 s would have been enough for both steps to end, so a surviving routine would show in the
    // log.
    for (int i = 0; i < 10; ++i) world.tick(0.02f);
    EXPECT_EQ(c.log, (Log{"a begin"}));

    c.startRoutine(c.sequence());
    c.sceneObject()->setActive(false);
    // Read without a tick in between: deactivation ends caller and awaited routine at once.
    EXPECT_EQ(world.routines().running(), 0);
}
