/*
 * Checks that a GameplayData object keeps enemies in order, duplicates included, and that
 * startBattle empties both lists.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "state/GameplayData.h"
#include "tanks/Tank.h"

namespace {

TEST(GameplayData, KeepsItsOwnEnemyList) {
    host::World world{1};
    Quorvan::GameplayData data;
    Tank& a = world.createObject("A").addComponent<Tank>();
    Tank& b = world.createObject("B").addComponent<Tank>();
    data.addEnemy(a);
    data.addEnemy(b);
    data.addEnemy(a);
    data.removeEnemy(a);  // the first entry only
    // The entries were a, b, a; removing the first a leaves b, a.
    ASSERT_EQ(data.enemyCount(), 2);
    EXPECT_EQ(data.enemies[0].get(), &b);
    EXPECT_EQ(data.enemies[1].get(), &a);
    data.teammates.emplace_back(&b);
    data.startBattle();
    EXPECT_EQ(data.enemyCount(), 0);
    EXPECT_TRUE(data.teammates.empty());
}

}  // namespace
