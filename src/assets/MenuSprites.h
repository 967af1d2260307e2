#pragma once

// Registers the menu's pictures: panels and buttons, the padlock, the sound and music icons,
// the check mark and the settings gear.
void registerMenuSprites();
