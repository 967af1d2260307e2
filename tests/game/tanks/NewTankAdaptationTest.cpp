/*
 * Gives a bare model one role at a time, lets NewTankAdaptation equip it during a frame and checks
 * which components it then has. Every role gets the tank parts, the player gets extra ones, and a
 * model without a role gets nothing.
 */
#include "control/TankAutoSight.h"
#include "game/tanks/TankWorld.h"
#include "host/audio/AudioSource.h"
#include "host/physics/RigidBody.h"
#include "tanks/NewTankAdaptation.h"
#include "tanks/TankPlayer.h"
#include "weapons/WeaponController.h"

namespace {

using tanks_test::TankWorld;

class NewTankAdaptationTest : public TankWorld {};

TEST_F(NewTankAdaptationTest, EachRoleEquipsTheBareModelWithItsComponents) {
    struct Case {
        bool player, enemy, teammate;
        bool tankSet, playerParts;
        size_t audioSources;
    };
    const Case cases[] = {{true, false, false, true, true, 2},
                          {false, true, false, true, false, 1},
                          {false, false, true, true, false, 1},
                          {false, false, false, false, false, 0}};
    for (const Case& c : cases) {
        host::SceneObject& model = world().createObject("Model");
        auto& adaptation = model.addComponent<NewTankAdaptation>();
        adaptation.Player = c.player;
        adaptation.Enemy = c.enemy;
        adaptation.Teammates = c.teammate;
        // The role flags and the model are set before the first frame, which is when the equipping
        // happens.
        adaptation.tank = &model;
        frames(1);
        SCOPED_TRACE(testing::Message() << c.player << c.enemy << c.teammate);
        EXPECT_EQ(model.getComponent<Tank>() != nullptr, c.tankSet);
        EXPECT_EQ(model.getComponent<host::RigidBody>() != nullptr, c.tankSet);
        EXPECT_EQ(model.getComponent<ZelkWeaponSystem::WeaponController>() != nullptr, c.tankSet);
        EXPECT_EQ(model.getComponent<TankPlayer>() != nullptr, c.playerParts);
        EXPECT_EQ(model.getComponent<TankAutoSight>() != nullptr, c.playerParts);
        EXPECT_EQ(model.getComponents<host::AudioSource>().size(), c.audioSources);
        world().destroy(model);
        frames(1);
        // The first row's TankPlayer registered itself with GameControl, so a new instance keeps
        // it out of the following rows.
        GameControl::resetInstance();
    }
}

}  // namespace
