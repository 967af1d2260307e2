#pragma once

// The weapon package's own textures: radar blips per side and the main gun's crosshair.
class WeaponTextures final {
public:
    // Registers "textures/radarBlipEnemy", "textures/radarBlipTeam" and "textures/crosshairCannon".
    static void registerAll();

    WeaponTextures() = delete;
};
