#pragma once

// Registers the game's generated tank looks: "light", "scout", "medium", "assault", "heavy",
// "destroyer", "desert" and "arctic". Each publishes its materials under
// materials/tanks/<style>/{Body,Accent,Track,Wheels} when first built.
void registerGameTankStyles();
