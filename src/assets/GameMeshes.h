#pragma once

// Registers the game's named meshes under meshes/: "Crate" (1.2 m cube), "Barrel" (0.35 m radius,
// 1.1 m tall), "Rock" (a squashed sphere 2 m across).
void registerGameMeshes();
