#pragma once

// Registers the game's two music loops: "sounds/music_menu", calm, for the menu and the intro's
// end, and "sounds/music_battle", driving, for battles. Both repeat without a seam.
void registerMusicLoops();
