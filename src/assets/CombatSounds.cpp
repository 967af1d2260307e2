/*
 * Builds three combat sounds by layering tones and noise and then setting the level of the mix,
 * and registers each builder with the sound library under its name. The kill sound is built on top
 * of the hit sound, so a change to the hit tick is heard in both.
 */
#include "assets/CombatSounds.h"

#include "host/audio/SoundLibrary.h"
#include "host/audio/SoundSynth.h"

using host::SoundSynth;

namespace {

using Wave = SoundSynth::Wave;
using Tone = SoundSynth::Tone;
using Noise = SoundSynth::Noise;

// Short and high, so it cuts through the gun's own boom that plays at the same moment.
void hitGiven(SoundSynth& s) {
    s.add(Tone{.length = 0.12f, .from = 2600, .to = 2300, .amplitude = 0.6f, .attack = 0.0005f, .decay = 0.04f});
    s.add(Tone{.length = 0.12f, .from = 3900, .to = 3500, .amplitude = 0.25f, .attack = 0.0005f, .decay = 0.025f});
    s.add(Noise{.length = 0.02f, .from = 9000, .to = 5000, .amplitude = 0.35f, .decay = 0.006f});
    s.normalize(0.7f);
}

void killGiven(SoundSynth& s) {
    hitGiven(s);
    // The second note starts at 0.16 s while the first still sounds (until 0.43 s), and is a fifth
    // higher, 1320 Hz against 880 Hz.
    for (const auto& [start, hz] : {std::pair{0.08f, 880.0f}, std::pair{0.16f, 1320.0f}}) {
        s.add(Tone{.start = start,
                   .length = 0.35f,
                   .from = hz,
                   .to = hz,
                   .amplitude = 0.35f,
                   .wave = Wave::Triangle,
                   .attack = 0.004f,
                   .decay = 0.18f,
                   .release = 0.05f});
    }
    // hitGiven has already levelled the tick, so the chimes are balanced against that; this sets
    // the level of the whole.
    s.normalize(0.75f);
}

// Low and heavy: the hull ringing from a strike, felt more than heard.
void hitTaken(SoundSynth& s) {
    s.add(Noise{.length = 0.35f, .from = 1800, .to = 200, .amplitude = 0.9f, .attack = 0.001f, .decay = 0.09f});
    s.add(Tone{.length = 0.5f, .from = 120, .to = 55, .amplitude = 0.9f, .attack = 0.002f, .decay = 0.18f});
    s.add(Tone{.length = 0.5f, .from = 410, .to = 395, .amplitude = 0.2f, .attack = 0.002f, .decay = 0.25f});
    // Filtering takes energy out of the mix, so the level is set after it.
    s.lowPass(2500);
    s.normalize(0.9f);
    s.fadeEdges(0.001f);
}

}  // namespace

void registerCombatSounds() {
    using host::SoundLibrary;
    SoundLibrary::add({"sounds/hit_given", 0.15f, false, 201, hitGiven});
    SoundLibrary::add({"sounds/kill_given", 0.55f, false, 202, killGiven});
    SoundLibrary::add({"sounds/hit_taken", 0.55f, false, 203, hitTaken});
}
