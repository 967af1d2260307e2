/*
 * Checks that one static slot keeps a separate pointer for each live world. The tests create
 * worlds, assign components through the slot and end the worlds again. Reads and writes go to the
 * newest live world, or to an entry of their own while no world runs.
 */
#include <memory>

#include <gtest/gtest.h>

#include "host/core/PerWorld.h"

using host::World;

namespace {

class Marker final : public host::Behaviour {};

// Both tests share this slot, so the second one clears its no-world entry before its local
// component goes out of scope.
host::PerWorld<Marker> slot;  // as a game class's static instance

}  // namespace

TEST(CorePerWorld, EachWorldReadsItsOwnEntryAndAnEndedWorldTakesItsEntryAlong) {
    auto first = std::make_unique<World>();
    Marker& a = first->createBare<Marker>();
    EXPECT_EQ(a.world(), first.get()) << "a bare component belongs to the world that made it";
    slot = &a;
    EXPECT_EQ(slot.get(), &a);

    auto second = std::make_unique<World>();
    EXPECT_FALSE(slot) << "the newer world does not get the older world's object";
    Marker& b = second->createObject("b").addComponent<Marker>();
    EXPECT_EQ(b.world(), second.get());
    slot = &b;
    EXPECT_EQ(slot.get(), &b);

    second.reset();
    EXPECT_EQ(slot.get(), &a) << "the older world's entry is its own again";
    slot.reset();
    EXPECT_FALSE(slot);
    first.reset();

    // A new world, maybe at a freed world's address, starts with no entry.
    World third;
    EXPECT_FALSE(slot);
    Marker& c = third.createBare<Marker>();
    slot = &c;
    third.destroy(c);
    third.tick(0.02f);
    EXPECT_FALSE(slot) << "a destroyed target reads as none";
    slot.clear();
}

TEST(CorePerWorld, AComponentMadeOutsideAnyWorldAnswersOnlyWhileNoWorldRuns) {
    Marker loose;
    EXPECT_EQ(loose.world(), nullptr);
    slot = &loose;
    EXPECT_EQ(slot.get(), &loose);
    {
        World world;
        EXPECT_FALSE(slot);
        // Hides the loose component rather than replacing it: the read after this block finds it
        // again.
        slot = &world.createBare<Marker>();
        slot = nullptr;  // clears this world's entry only
        EXPECT_FALSE(slot);
    }
    EXPECT_EQ(slot.get(), &loose);
    slot.clear();
    EXPECT_FALSE(slot);
}
