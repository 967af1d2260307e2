/*
 * Picks a gun in one pass over the weapon list: guns that are not loaded or too inaccurate for the
 * distance drop out, and the largest FireRate among the rest wins. The reason is worked out
 * afterwards from what the held gun lacks.
 */
#include "bot/BotWeaponChoice.h"

#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {
constexpr float kSpreadUnit = 0.01f;  // the launchers' spread is in hundredths per axis
}  // namespace

bool BotWeaponChoice::loaded(const ZelkWeaponSystem::WeaponLauncher& gun, double now) {
    // A held-back gun's reload gauge keeps running; it refills in its first frame in hand.
    if (gun.Reloading) return now >= static_cast<double>(gun.reloadTimeTemp) + gun.ReloadTime;
    return gun.InfinityAmmo || gun.Ammo > 0;
}

bool BotWeaponChoice::reaches(const ZelkWeaponSystem::WeaponLauncher& gun, float distance) {
    // With a Spread of 2, a round strays 40 * 2 * 0.01 = 0.8 m at 40 m, which still hits; at 60 m
    // it strays 1.2 m and the gun is out. Distance 0 passes for any spread.
    return distance * gun.Spread * kSpreadUnit <= kTankHalfSize;
}

BotWeaponChoice::Choice BotWeaponChoice::choose(const ZelkWeaponSystem::WeaponController& weapons, float distance,
                                                double now) {
    const int current = weapons.CurrentWeapon;
    int best = -1;
    for (int i = 0; i < static_cast<int>(weapons.WeaponLists.size()); ++i) {
        const ZelkWeaponSystem::WeaponLauncher* gun = weapons.WeaponLists[static_cast<std::size_t>(i)].get();
        if (!gun || !loaded(*gun, now) || !reaches(*gun, distance)) continue;
        // Ties keep the gun in hand.
        const ZelkWeaponSystem::WeaponLauncher* chosen =
            best < 0 ? nullptr : weapons.WeaponLists[static_cast<std::size_t>(best)].get();
        // FireRate is treated as the wait between shots, so a larger value means a slower gun.
        if (!chosen || gun->FireRate > chosen->FireRate || (gun->FireRate == chosen->FireRate && i == current)) {
            best = i;
        }
    }
    if (best < 0 || best == current) return {current, "keep"};
    const ZelkWeaponSystem::WeaponLauncher* held = weapons.GetCurrentWeapon();
    // Tested in the same order as the filter above, so a held gun that is both empty and out of
    // reach reports "reload". What is left for "heavier" is a usable gun that lost on FireRate.
    if (!held || !loaded(*held, now)) return {best, "reload"};
    if (!reaches(*held, distance)) return {best, "reach"};
    return {best, "heavier"};
}
