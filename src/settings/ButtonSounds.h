#pragma once

// The interface sounds of the battle's buttons, played through the scene's sound player (none
// when the scene has no player).
namespace ButtonSounds {

void click();
void fail();      // a refused action
void purchase();  // a purchase went through

}  // namespace ButtonSounds
