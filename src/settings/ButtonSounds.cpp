#include "settings/ButtonSounds.h"

#include "settings/SoundEffects.h"

namespace ButtonSounds {

namespace {
template <class Pick>
void play(Pick pick) {
    if (SoundEffects* sounds = SoundEffects::instance()) sounds->playSoundInspector(pick(*sounds));
}
}  // namespace

void click() {
    play([](SoundEffects& s) { return s.buttonClick; });
}

void fail() {
    play([](SoundEffects& s) { return s.buttonClickFail; });
}

void purchase() {
    play([](SoundEffects& s) { return s.tankBuySound; });
}

}  // namespace ButtonSounds
