#pragma once

// Registers the combat feedback's synthesized sounds under sounds/: "hit_given" (a bright metal
// tick when the player's shot strikes), "kill_given" (the tick with a rising chime) and
// "hit_taken" (a dull armour thud with a ring when the player's tank is struck).
void registerCombatSounds();
