/*
 * Checks that one tick of a small world counts one frame.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"

TEST(CoreSmoke, WorldTicks) {
    host::World world;
    world.createObject("a");
    world.tick(0.02f);
    EXPECT_EQ(world.clock().frameCount, 1);
}
