/*
 * Looks tanks up by ID and checks both what reaches the caller's variables and what stays behind
 * in the object. A lookup fills its reference arguments and also leaves the row's name and gun
 * damage in the object's fields, so the shared instance carries state from one call to the next.
 * Each test creates a World before asking for that instance.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "tanks/GarageTankParameters.h"

namespace {

TEST(CatalogueTest, EveryIdGivesItsRowAndOtherIdsChangeNothing) {
    struct Row {
        int id;
        const char* name;
        int health, price;
        float speed;
        int damage;
    };
    const Row rows[] = {{4, "M3A3 Stuart", 100, 1000, 6, 45}, {6, "M4A1", 190, 13000, 6, 55},
                        {7, "M4 Duplex", 135, 4500, 7, 40},   {8, "M1128 MGS", 230, 16000, 8, 40},
                        {9, "M35 GMC", 300, 27000, 5, 80},    {10, "M5A1 Stuart", 250, 20000, 6, 65}};
    host::World world;
    GarageTankParameters& catalogue = GarageTankParameters::instance();
    for (const Row& row : rows) {
        int health = 0, price = 0;
        float speed = 0;
        catalogue.GetParametersWithID(row.id, health, price, speed);
        EXPECT_EQ(health, row.health) << row.id;
        EXPECT_EQ(price, row.price) << row.id;
        EXPECT_EQ(speed, row.speed) << row.id;
        EXPECT_EQ(catalogue.tankName, row.name);
        EXPECT_EQ(catalogue.tankGunDamage, row.damage);
    }
    // These IDs lie outside or between the rows; the starting 7, 8 and 9 must survive the call.
    for (int id : {0, 3, 5, 11, -1}) {
        int health = 7, price = 8;
        float speed = 9;
        catalogue.GetParametersWithID(id, health, price, speed);
        EXPECT_EQ(health, 7) << id;
        EXPECT_EQ(price, 8) << id;
        EXPECT_EQ(speed, 9) << id;
    }
}

TEST(CatalogueTest, DamageOfAnUncataloguedIdIsWhateverTheLastLookupLeft) {
    host::World world;
    int damage = 0;
    GarageTankParameters::instance().GetTankDamage(9, damage);
    EXPECT_EQ(damage, 80);
    // ID 5 has no row, so the 80 left by ID 9 comes back.
    GarageTankParameters::instance().GetTankDamage(5, damage);
    EXPECT_EQ(damage, 80);
}

TEST(CatalogueTest, TheSharedInstanceIsOneBareObjectAndNeverAGarageModel) {
    host::World world;
    GarageTankParameters& model = world.createObject("Garage model").addComponent<GarageTankParameters>();
    EXPECT_EQ(model.tankName, "");  // ID 0 is not catalogued
    GarageTankParameters& shared = GarageTankParameters::instance();
    EXPECT_EQ(&shared, &GarageTankParameters::instance());
    EXPECT_NE(&shared, &model);
    EXPECT_TRUE(shared.isBare());

    host::SceneObject& stuart = world.createObject("Stuart");
    // On an inactive object the parameters are not filled until activation, which leaves time to
    // set the ID. The first model was active and was filled with ID 0.
    stuart.setActive(false);
    auto& garage = stuart.addComponent<GarageTankParameters>();
    garage.ID = 10;
    stuart.setActive(true);
    EXPECT_EQ(garage.tankName, "M5A1 Stuart");
    EXPECT_EQ(garage.price, 20000);
}

}  // namespace
