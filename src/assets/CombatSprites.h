#pragma once

// Registers the combat feedback's pictures under textures/: "hitMarker", "markerChevron",
// "edgeArrow", "hitArc" and "lowHealthVignette". Shapes are white with a dark rim, tinted where
// drawn, so one picture serves every side colour.
void registerCombatSprites();
