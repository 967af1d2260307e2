#pragma once

// Registers the game's synthesized sounds under sounds/: "click", "fail", "purchase",
// "shot_cannon", "shot_mg", "reload_start", "reload_end", "explosion", "engine_loop" and
// "music_loop" (the two loops repeat without a seam).
void registerGameSounds();
