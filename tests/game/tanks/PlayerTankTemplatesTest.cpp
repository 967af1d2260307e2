/*
 * Builds tanks from the templates named in the tank catalogue and checks each one against its
 * catalogue entry. The fixture supplies the loaded catalogue, and the tests walk it model by
 * model, calling make on a template path and reading the components of the tank that comes back.
 * Player templates are checked for parts, tags, triggers and weapons, and once more for the
 * references they leave in GameControl. Enemy and team templates are checked for tag, targets and
 * health bar. The looping tests destroy each tank and step a frame before building the next.
 */
#include <string>
#include <vector>

#include "control/Player_controller.h"
#include "game/tanks/TankWorld.h"
#include "host/content/TemplateLibrary.h"
#include "host/render/TankModel.h"
#include "state/GameSettings.h"
#include "tanks/ChooseTankActivate.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/HitMultiplier.h"
#include "tanks/TankCatalogue.h"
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

class PlayerTankTemplatesTest : public TankWorld {
protected:
    // Uses EXPECT because ASSERT cannot return from a function with a result. A missing catalogue
    // is recorded as a failure and an empty list is returned; that list is static so the returned
    // reference stays valid.
    const std::vector<TankCatalogueEntry>& catalogue() {
        const Quorvan::TankCatalogue* loaded = Quorvan::TankCatalogue::instance();
        EXPECT_NE(loaded, nullptr) << "assets/TankCatalogue.json";
        static const std::vector<TankCatalogueEntry> none;
        return loaded ? loaded->tanks : none;
    }
};

// The first catalogue entry has to be the starter: both the settings' current tank and the
// chooser's default are compared with it, so reordering the catalogue breaks this test.
TEST_F(PlayerTankTemplatesTest, TheStarterIsTheDefaultTankAndEveryGarageModelHasAWholePlayerTemplate) {
    ASSERT_FALSE(catalogue().empty());
    EXPECT_EQ(Quorvan::GameSettings::instance()->currentTankName(), catalogue()[0].playerName());
    EXPECT_EQ(std::string(ChooseTankActivate::kDefaultTankName), catalogue()[0].playerName());
    for (const TankCatalogueEntry& model : catalogue()) {
        // The path is put together from folder and name and must equal the one stored in the
        // entry, so both ways of finding a template agree.
        const std::string path = std::string(ChooseTankActivate::kTemplateFolder) + model.playerName();
        EXPECT_EQ(path, model.playerTemplate.path) << "player templates live in PlayerTanks/";
        // A failed ASSERT leaves the whole test, not just this turn of the loop, so the models
        // after it go unchecked.
        ASSERT_TRUE(host::TemplateLibrary::exists(path)) << path;
        Tank& tank = make(path.c_str(), {0, 0, 0});
        SCOPED_TRACE(path);
        EXPECT_EQ(tank.tankId, model.tankId);
        const auto* look = tank.getComponentInChildren<host::TankModel>(true);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->style, host::TankModels::style(model.style)) << "the garage shows the tank it sells";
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
        // Vector equality checks count and order too: {3, 2} or a third trigger would fail.
        EXPECT_EQ(triggers, (std::vector<int>{2, 3}));
        EXPECT_NE(tank.getComponentInChildren<HitMultiplier>(), nullptr);
        ASSERT_TRUE(tank.weapon);
        // Indices 0 and 1 are read below, so a shorter list must stop the test here.
        ASSERT_GE(tank.weapon->WeaponLists.size(), 2u);
        EXPECT_EQ(tank.weapon->TargetTag, (std::vector<std::string>{"Enemy"}));
        frames(1);
        const auto& machineGun = *tank.weapon->WeaponLists[0];
        const auto& mainGun = *tank.weapon->WeaponLists[1];
        EXPECT_LT(machineGun.FireRate, mainGun.FireRate);
        ASSERT_TRUE(mainGun.Missile.object);
        EXPECT_NE(mainGun.Missile.object->getComponent<ZelkWeaponSystem::MoverBullet>(), nullptr);
        EXPECT_NE(mainGun.Missile.object->getComponent<ZelkWeaponSystem::ObjectPool>(), nullptr);
        // The field is named through DamageBase because inside the class Damage the plain name
        // Damage means the class itself.
        EXPECT_EQ(
            mainGun.Missile.object->getComponent<ZelkWeaponSystem::Damage>()->ZelkWeaponSystem::DamageBase::Damage,
            GarageTankParameters::instance().tankGunDamage);
        tank.sceneObject()->world().destroy(*tank.sceneObject());
        frames(1);
    }
}

// Placed straight into a scene (no tank chooser), the player's tank still hands the battle its
// turret, main gun and sight camera, or the sight would wait for them forever.
TEST_F(PlayerTankTemplatesTest, APlayerTankPlacedInTheSceneBindsItsTurretGunAndSight) {
    // On an empty catalogue at(0) throws, which fails the test instead of reading past the end.
    const std::string path = std::string(ChooseTankActivate::kTemplateFolder) + catalogue().at(0).playerName();
    Tank& tank = make(path.c_str(), {0, 0, 0});
    const GameControl& game = GameControl::Instance();
    // Asserted first because two empty references would compare equal below and let a tank without
    // these parts pass.
    ASSERT_TRUE(tank.Turret);
    ASSERT_TRUE(tank.MainGun);
    EXPECT_EQ(game.TankCameraRotation.get(), tank.Turret.get());
    EXPECT_EQ(game.TankCannon.get(), tank.MainGun.get());
    EXPECT_EQ(game.FpsCamera.get(), tank.getComponent<TankPlayer>()->FpsCamera.get());
    EXPECT_EQ(game.tankPlayer(), tank.getComponent<TankPlayer>());
}

TEST_F(PlayerTankTemplatesTest, EnemiesAndTeammatesOfEveryModelAimAtTheOtherSide) {
    for (const TankCatalogueEntry& model : catalogue()) {
        // Each model is built twice, once per side. The target lists are compared in order, so an
        // enemy must list Player before Team.
        for (const auto& [side, tag, targets] :
             {std::tuple{model.enemyTemplate, "Enemy", std::vector<std::string>{"Player", "Team"}},
              std::tuple{model.teamTemplate, "Team", std::vector<std::string>{"Enemy"}}}) {
            Tank& tank = make(side.path.c_str());
            SCOPED_TRACE(side.path);
            EXPECT_EQ(tank.tankId, model.tankId);
            EXPECT_EQ(tank.sceneObject()->tag(), tag);
            EXPECT_EQ(tank.weapon->TargetTag, targets);
            EXPECT_TRUE(tank.TankHpSlider) << "a floating health bar";
            tank.sceneObject()->world().destroy(*tank.sceneObject());
            frames(1);
        }
    }
}

}  // namespace
