#pragma once

// Registers the battlefields' ground textures under textures/: "scorchedEarth" (Battlefield),
// "duneSand" (TankDesertScene), "summerMeadow" (Summertank) and "snowField" (Winter).
void registerBattlefieldTextures();
