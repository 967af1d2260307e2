#pragma once

// Registers the studio intro's pictures: the tank, the logo's emblem and the crack of the shot.
void registerIntroPictures();
