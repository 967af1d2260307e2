#pragma once

// Registers every asset recipe of the game with the host's libraries (textures, sounds, tank
// looks, meshes). Call once at start-up, before any content is read; calling again is harmless.
void registerGameAssets();
