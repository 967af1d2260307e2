#pragma once

// Registers the game's painted textures under textures/: "trackBelt", "terrain", "grass",
// "dirt", "sand", "snow", "camouflage", "concrete", "crate", "crosshair", "radarDot",
// "radarBackground", "compass", "checker".
void registerGameTextures();
