/*
 * Checks which of two guns a bot picks, and the reason it gives, for combinations of ammunition,
 * reload progress and target distance. The fixture builds a tank with a machine gun and a main
 * gun; the table test then sets their state directly and calls BotWeaponChoice::choose with a
 * fixed time, so no frame has to run.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "bot/BotWeaponChoice.h"
#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {

using ZelkWeaponSystem::WeaponController;
using ZelkWeaponSystem::WeaponLauncher;

// Late enough that a reload begun a few seconds earlier still has a positive start time.
constexpr double kNow = 100.0;  // s of game time

// A tank's two guns as the player templates make them: a machine gun (0) and a main gun (1).
class BotWeaponChoiceTest : public ::testing::Test {
protected:
    BotWeaponChoiceTest() {
        host::SceneObject& tank = game.world().createObject("Tank");
        // The tank is activated only once both guns hang below it, as the controller is expected
        // to list two.
        tank.setActive(false);
        weapons = &tank.addComponent<WeaponController>();
        mg = &gun(tank, "MachineGun", 0.05f, 1.2f, 40, 2.5f);
        main = &gun(tank, "MainGun", 0.5f, 0.3f, 6, 3.0f);
        tank.setActive(true);
    }

    WeaponLauncher& gun(host::SceneObject& tank, const char* name, float fireRate, float spread, int ammo,
                        float reload) {
        WeaponLauncher& g = game.world().createObject(name, &tank.transform()).addComponent<WeaponLauncher>();
        g.setEnabled(false);
        g.FireRate = fireRate;
        g.Spread = spread;
        g.Ammo = g.AmmoMax = ammo;
        g.ReloadTime = reload;
        return g;
    }

    // Empties the gun and backdates its reload. With the main gun's 3 s reload, 1.0 puts the start
    // at 99 and it is still busy; 3.5 puts it at 96.5, so the reload is due although Ammo still
    // reads 0.
    static void reloadingSince(WeaponLauncher& g, double seconds) {
        g.Ammo = 0;
        g.Reloading = true;
        g.reloadTimeTemp = static_cast<float>(kNow - seconds);
    }

    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-bot-tests"}};
    WeaponController* weapons = nullptr;
    WeaponLauncher* mg = nullptr;
    WeaponLauncher* main = nullptr;
};

TEST_F(BotWeaponChoiceTest, TheHardestHittingLoadedGunThatReachesTheTarget) {
    ASSERT_EQ(weapons->WeaponLists.size(), 2u);
    struct Case {
        const char* what;
        int current;
        float distance;       // m; 0: no target in sight
        double mainReloaded;  // s since the main gun began reloading; < 0: loaded
        int mgAmmo;
        int weapon;
        std::string reason;
    };
    // The distances of 30 and 120 m separate the guns: both reach the first, but only the main
    // gun, with a spread of 0.3 against 1.2, reaches the second.
    const Case cases[] = {
        {"both loaded: the main gun", 0, 30, -1, 40, 1, "heavier"},
        {"already holding it", 1, 30, -1, 40, 1, "keep"},
        {"no target yet: ready with the main gun", 0, 0, -1, 40, 1, "heavier"},
        {"beyond the machine gun's spread", 0, 120, -1, 40, 1, "reach"},
        {"main gun reloading: the machine gun covers", 1, 30, 1.0, 40, 0, "reload"},
        {"main gun reloading, target too far for rounds: wait", 1, 120, 1.0, 40, 1, "keep"},
        {"the main gun's reload time is over while held back", 0, 30, 3.5, 40, 1, "heavier"},
        {"machine gun empty, main gun loaded", 0, 30, -1, 0, 1, "reload"},
        {"both empty: keep the one in hand so its reload starts", 0, 30, 1.0, 0, 0, "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        weapons->SwitchWeapon(c.current);
        // The cases share the same guns, so the main gun is loaded again before a case may empty
        // it; otherwise one case's reload would leak into the next.
        main->Ammo = main->AmmoMax;
        main->Reloading = false;
        if (c.mainReloaded >= 0) reloadingSince(*main, c.mainReloaded);
        mg->Ammo = c.mgAmmo;
        const BotWeaponChoice::Choice choice = BotWeaponChoice::choose(*weapons, c.distance, kNow);
        EXPECT_EQ(choice.weapon, c.weapon);
        EXPECT_EQ(choice.reason, c.reason);
    }
}

}  // namespace
