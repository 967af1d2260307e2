/*
 * Instantiates shipped tank templates by path and checks that each one carries the parts and
 * values the game relies on. The first test walks the garage models, from tag, layer and catalogue
 * id down to the launchers and the missile they fire. The second puts six models through both side
 * folders, twelve tanks in all, and compares whom they target. Both destroy a tank and step one
 * frame before making the next, so that tanks at the same spot do not meet.
 */
#include <string>
#include <vector>

#include "control/Player_controller.h"
#include "game/tanks/TankWorld.h"
#include "host/content/TemplateLibrary.h"
#include "state/GameSettings.h"
#include "tanks/ChooseTankActivate.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/HitMultiplier.h"
#include "tanks/TankIsDead.h"
#include "tanks/TankPlayer.h"
#include "tanks/TriggerDetection.h"
#include "weapons/Damage.h"
#include "weapons/MoverBullet.h"
#include "weapons/ObjectPool.h"
#include "weapons/RadarSystem.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {

using tanks_test::TankWorld;

// The garage models by price: the player template each loads and the catalogue id it must carry.
struct GarageModel {
    const char* templateName;
    int id;
};
// The starter must stay in the first row, because the test compares row 0 with the default tank
// names. Ids do not follow the number in the name: (6) carries 7 while (7) carries 6.
const GarageModel kGarage[] = {{"Tank_player (5)", 4}, {"Tank_player (6)", 7},  {"Tank_player (7)", 6},
                               {"Tank_player (8)", 8}, {"Tank_player (9)", 10}, {"Tank_player (10)", 9}};

class PlayerTankTemplatesTest : public TankWorld {};

TEST_F(PlayerTankTemplatesTest, TheStarterIsTheDefaultTankAndEveryGarageModelHasAWholePlayerTemplate) {
    EXPECT_EQ(Quorvan::GameSettings::instance()->currentTankName(), kGarage[0].templateName);
    EXPECT_EQ(std::string(ChooseTankActivate::kDefaultTankName), kGarage[0].templateName);
    for (const GarageModel& model : kGarage) {
        const std::string path = std::string(ChooseTankActivate::kTemplateFolder) + model.templateName;
        // An unknown path must end the test here, since make dereferences whatever object it gets
        // back.
        ASSERT_TRUE(host::TemplateLibrary::exists(path)) << path;
        Tank& tank = make(path.c_str(), {0, 0, 0});
        SCOPED_TRACE(path);
        EXPECT_EQ(tank.tankId, model.id);
        EXPECT_EQ(tank.sceneObject()->tag(), "Player");
        EXPECT_EQ(tank.sceneObject()->layer(), 10);
        EXPECT_NE(tank.getComponent<TankPlayer>(), nullptr);
        EXPECT_NE(tank.getComponent<Player_controller>(), nullptr);
        EXPECT_NE(tank.getComponent<RadarSystem>(), nullptr);
        EXPECT_NE(tank.getComponent<TankIsDead>(), nullptr);
        EXPECT_TRUE(tank.getComponent<TankPlayer>()->FpsCamera);
        std::vector<int> triggers;
        for (auto* trigger : tank.getComponentsInChildren<TriggerDetection>()) {
            triggers.push_back(trigger->colliderID);
            EXPECT_EQ(trigger->currentTank.get(), &tank);
        }
        // The comparison depends on order: the trigger with id 2 has to come before the one with
        // id 3 among the children.
        EXPECT_EQ(triggers, (std::vector<int>{2, 3}));
        EXPECT_NE(tank.getComponentInChildren<HitMultiplier>(), nullptr);
        ASSERT_TRUE(tank.weapon);
        ASSERT_GE(tank.weapon->WeaponLists.size(), 2u);
        EXPECT_EQ(tank.weapon->TargetTag, (std::vector<std::string>{"Enemy"}));
        frames(1);
        // Slot order matters to callers: index 0 is the machine gun and index 1 the main gun.
        const auto& machineGun = *tank.weapon->WeaponLists[0];
        const auto& mainGun = *tank.weapon->WeaponLists[1];
        EXPECT_LT(machineGun.FireRate, mainGun.FireRate);
        ASSERT_TRUE(mainGun.Missile.object);
        EXPECT_NE(mainGun.Missile.object->getComponent<ZelkWeaponSystem::MoverBullet>(), nullptr);
        EXPECT_NE(mainGun.Missile.object->getComponent<ZelkWeaponSystem::ObjectPool>(), nullptr);
        // The field shares its name with the class, so it has to be reached through DamageBase; a
        // plain Damage would name the class itself.
        EXPECT_EQ(
            mainGun.Missile.object->getComponent<ZelkWeaponSystem::Damage>()->ZelkWeaponSystem::DamageBase::Damage,
            GarageTankParameters::instance().tankGunDamage);
        tank.sceneObject()->world().destroy(*tank.sceneObject());
        frames(1);
    }
}

TEST_F(PlayerTankTemplatesTest, EnemiesAndTeammatesOfEveryModelAimAtTheOtherSide) {
    for (const char* model : {"M3A3 Stuart", "M4 Duplex", "M4A1", "M1128 MGS", "M5A1 Stuart", "M35 GMC"}) {
        // Both tuples must deduce the same type for the braced list to compile, so a further side
        // needs two string literals and a vector of strings.
        for (const auto& [side, tag, targets] :
             {std::tuple{"EnemyTanks/", "Enemy", std::vector<std::string>{"Player", "Team"}},
              std::tuple{"TeamTanks/", "Team", std::vector<std::string>{"Enemy"}}}) {
            // The joined string is a temporary that lives until make returns, so the pointer must
            // not be kept beyond this statement.
            Tank& tank = make((std::string(side) + model).c_str());
            EXPECT_EQ(tank.sceneObject()->tag(), tag) << model;
            EXPECT_EQ(tank.weapon->TargetTag, targets) << model;
            EXPECT_TRUE(tank.TankHpSlider) << model << ": a floating health bar";
            tank.sceneObject()->world().destroy(*tank.sceneObject());
            frames(1);
        }
    }
}

}  // namespace
