#pragma once

namespace ZelkWeaponSystem {
class WeaponController;
class WeaponLauncher;
}  // namespace ZelkWeaponSystem

// Which of the tank's guns suits the target, judged as a player judges it from the HUD (each
// gun's magazine and reload gauge) and the distance: the hardest-hitting gun that is loaded and
// whose spread still lands on a tank that far away. The slowest-firing gun counts as the
// hardest-hitting (a shell a second against a stream of rounds); the rapid gun covers its reloads.
class BotWeaponChoice final {
public:
    static constexpr float kTankHalfSize = 1.0f;  // m a round may stray and still hit a tank

    struct Choice {
        int weapon = 0;               // the index to hold
        const char* reason = "keep";  // why it differs from the current one: "reload", "reach" or "heavier"
    };

    // The gun to hold against a target `distance` m away (0: none in sight yet, any reach will do)
    // at game time `now`; the current one when none is both loaded and in reach.
    static Choice choose(const ZelkWeaponSystem::WeaponController& weapons, float distance, double now);
    // Whether the gun fires at once when held: rounds in the magazine, or its reload time is over.
    static bool loaded(const ZelkWeaponSystem::WeaponLauncher& gun, double now);
    // Whether rounds from the gun still land on a tank `distance` m away.
    static bool reaches(const ZelkWeaponSystem::WeaponLauncher& gun, float distance);
};
