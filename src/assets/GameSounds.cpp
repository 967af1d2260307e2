/*
 * Builds sound effects and two loops from synthesised tones and noise. registerGameSounds gives
 * the library a name, a length, a loop flag and a recipe; the recipe adds timed parts to the
 * SoundSynth it receives, and normalize sets the final level. Part amplitudes are therefore
 * weights relative to each other. A filter works on what its buffer holds at that moment, so the
 * order of add, filter and normalize matters, and a part that needs its own filter is built in a
 * separate SoundSynth and added afterwards.
 */
#include "assets/GameSounds.h"

#include <array>
#include <cmath>

#include "host/audio/SoundLibrary.h"
#include "host/audio/SoundSynth.h"

using host::SoundSynth;

namespace {

using Wave = SoundSynth::Wave;
using Tone = SoundSynth::Tone;
using Noise = SoundSynth::Noise;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// and 57 gives 220.
float midiToHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

void click(SoundSynth& s) {
    s.add(Tone{.length = 0.05f, .from = 2200, .to = 1600, .amplitude = 0.6f, .attack = 0.0005f, .decay = 0.008f});
    s.add(Noise{.length = 0.01f, .from = 9000, .to = 3000, .amplitude = 0.3f, .decay = 0.002f});
    s.normalize(0.6f);
}

void fail(SoundSynth& s) {
    s.add(Tone{.length = 0.15f,
               .from = 230,
               .to = 220,
               .amplitude = 0.5f,
               .wave = Wave::Square,
               .attack = 0.004f,
               .release = 0.02f});
    // Starts 0.01 s after the first buzz ends, so two separate falling notes are heard. It ends at
    // 0.36 s, inside the registered 0.4 s.
    s.add(Tone{.start = 0.16f,
               .length = 0.2f,
               .from = 170,
               .to = 150,
               .amplitude = 0.5f,
               .wave = Wave::Square,
               .attack = 0.004f,
               .decay = 0.12f,
               .release = 0.04f});
    // Square waves are rich in high harmonics; cutting them after both notes are in dulls the two
    // alike.
    s.lowPass(1800);
    s.normalize(0.55f);
}

void purchase(SoundSynth& s) {
    const std::array<int, 4> notes{84, 88, 91, 96};  // C6 E6 G6 C7
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float f = midiToHz(notes[i]);
        const float start = 0.07f * static_cast<float>(i);
        // Later notes are shorter so that they end together at 0.5 s, the registered length: the
        // last starts at 0.21 and lasts 0.29.
        const float length = 0.5f - start;
        s.add(Tone{
            .start = start, .length = length, .from = f, .to = f, .amplitude = 0.4f, .decay = 0.12f, .release = 0.03f});
        // A quieter overtone at a ratio that is not whole gives a bell-like ring. It decays three
        // times as fast as the note, so the strike is bright and the tail plain.
        s.add(Tone{.start = start,
                   .length = length,
                   .from = 2.76f * f,
                   .to = 2.76f * f,
                   .amplitude = 0.12f,
                   .decay = 0.04f,
                   .release = 0.03f});
    }
    s.normalize(0.6f);
}

// Three layers start together: a brief bright crack, a long noise sweep for the blast and a
// falling low tone for the thump. The long layers end at 1.3 s, within the registered 1.4 s.
void shotCannon(SoundSynth& s) {
    s.add(Noise{.length = 0.03f, .from = 12000, .to = 6000, .amplitude = 0.8f, .decay = 0.01f});
    s.add(Noise{
        .length = 1.3f, .from = 3000, .to = 150, .amplitude = 1.0f, .attack = 0.002f, .decay = 0.3f, .release = 0.2f});
    s.add(Tone{
        .length = 1.3f, .from = 90, .to = 32, .amplitude = 0.9f, .attack = 0.003f, .decay = 0.4f, .release = 0.2f});
    s.normalize(0.95f);
    // Ramps both ends over a millisecond, so playback does not begin or stop on a jump in level,
    // which would be heard as a click.
    s.fadeEdges(0.001f);
}

void shotMg(SoundSynth& s) {
    s.add(Noise{.length = 0.2f, .from = 6000, .to = 900, .amplitude = 1.0f, .decay = 0.035f, .release = 0.05f});
    s.add(Tone{
        .length = 0.2f, .from = 180, .to = 70, .amplitude = 0.7f, .attack = 0.001f, .decay = 0.04f, .release = 0.05f});
    // The tone falls no lower than 70 Hz, so this mainly takes rumble out from under it.
    s.highPass(60);
    s.normalize(0.85f);
    s.fadeEdges(0.001f);
}

// A short metallic strike: a noise tick and two inharmonic rings.
void strike(SoundSynth& s, float start, float pitch, float amplitude) {
    s.add(Noise{.start = start, .length = 0.03f, .from = 7000, .to = 2000, .amplitude = amplitude, .decay = 0.006f});
    // Both rings scale with the strike's amplitude, so a caller sets loudness with one number. At
    // pitch 2300 the second ring is at 3381 Hz and dies away sooner, leaving the lower one to
    // sound last.
    s.add(Tone{.start = start,
               .length = 0.15f,
               .from = pitch,
               .to = pitch,
               .amplitude = 0.5f * amplitude,
               .attack = 0.0005f,
               .decay = 0.04f});
    s.add(Tone{.start = start,
               .length = 0.15f,
               .from = 1.47f * pitch,
               .to = 1.47f * pitch,
               .amplitude = 0.3f * amplitude,
               .attack = 0.0005f,
               .decay = 0.025f});
}

void reloadStart(SoundSynth& s) {
    strike(s, 0.0f, 2300, 0.8f);
    // A soft sliding noise that fills the gap between the two strikes: it runs from 0.06 to 0.26
    // s, and the second strike falls at 0.28.
    s.add(Noise{.start = 0.06f,
                .length = 0.2f,
                .from = 2500,
                .to = 1200,
                .amplitude = 0.15f,
                .attack = 0.03f,
                .release = 0.08f});
    strike(s, 0.28f, 1700, 0.9f);
    s.normalize(0.7f);
    s.fadeEdges(0.001f);
}

void reloadEnd(SoundSynth& s) {
    // The order is the reverse of a falling pair: a low clunk, backed by a short tone, and then a
    // high latch at 0.13 s.
    strike(s, 0.0f, 900, 1.0f);
    s.add(Tone{.length = 0.12f, .from = 140, .to = 90, .amplitude = 0.5f, .decay = 0.03f});
    strike(s, 0.13f, 3100, 0.6f);
    s.normalize(0.75f);
    s.fadeEdges(0.001f);
}

void explosion(SoundSynth& s) {
    s.add(Noise{
        .length = 2.5f, .from = 2500, .to = 120, .amplitude = 1.0f, .attack = 0.004f, .decay = 0.6f, .release = 0.4f});
    s.add(
        Tone{.length = 2.5f, .from = 55, .to = 28, .amplitude = 0.8f, .attack = 0.01f, .decay = 0.8f, .release = 0.4f});
    // Crackle: short bright ticks thinning out over the first second.
    for (int i = 0; i < 24; ++i) {
        // Squaring the index spreads the ticks out: the first two are under 2 ms apart, the last
        // two about 70 ms. Tick 0 falls at 0.05 s, tick 12 at 0.275 and tick 23 at about 0.88.
        const float t = 0.05f + 0.9f * static_cast<float>(i * i) / (24.0f * 24.0f);
        // Later ticks are also quieter, from 0.38 down to about 0.05; t stays below 1, so the
        // amplitude cannot turn negative.
        s.add(Noise{
            .start = t, .length = 0.015f, .from = 6000, .to = 3000, .amplitude = 0.4f * (1.0f - t), .decay = 0.004f});
    }
    s.normalize(0.95f);
    s.fadeEdges(0.001f);
}

// A diesel idle: a 25 Hz firing rhythm over a 25 Hz buzz. Every part repeats a whole number of
// times in the loop's one second.
void engineLoop(SoundSynth& s) {
    constexpr int kFirings = 25;  // per loop
    const float period = 1.0f / kFirings;
    // The length here must match the registered 1.0 s. The rhythm is built apart from `s` and
    // added once it has been filtered.
    SoundSynth body(1.0f, s.sampleRate(), 7, true);
    // The steady tones have no attack or release, because a fade at either end would be heard as a
    // dip on each pass of the loop.
    body.add(Tone{.length = 1.0f,
                  .from = 25,
                  .to = 25,
                  .amplitude = 0.5f,
                  .wave = Wave::Saw,
                  .attack = 0,
                  .release = 0,
                  .phase = 0.5});
    body.add(Tone{.length = 1.0f, .from = 50, .to = 50, .amplitude = 0.3f, .attack = 0, .release = 0});
    // One noise burst per firing, 0.04 s apart; the decay of 0.008 s is much shorter than that,
    // which keeps the firings distinct. The 25 periods fill the second exactly.
    for (int i = 0; i < kFirings; ++i)
        body.add(Noise{.start = period * static_cast<float>(i),
                       .length = period,
                       .from = 1500,
                       .to = 400,
                       .amplitude = 0.6f,
                       .decay = 0.008f,
                       .release = 0});
    body.lowPass(700);
    s.add(body);
    s.normalize(0.6f);
}

// Four bars in A minor at 120 beats per minute: bass, chords, melody and drums.
void musicLoop(SoundSynth& s) {
    // Four bars of four beats at 0.5 s make 8 s, the length registered for this loop; changing the
    // tempo or the bars means changing that too.
    constexpr float kBeat = 0.5f;  // s
    const int sr = s.sampleRate();
    // One row per bar, root first: the bass below takes its note from element 0.
    const std::array<std::array<int, 3>, 4> chords{
        {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};  // Am F C G
    struct Note {
        float beat, beats;
        int midi;
    };
    // Start and length are in beats. The notes follow each other without gaps, and the last ends
    // at 15.75 + 0.25 = 16 beats, exactly at the loop point.
    const std::array<Note, 18> melody{{{0, 1, 69},
                                       {1, 1, 72},
                                       {2, 1.5f, 76},
                                       {3.5f, 0.5f, 74},
                                       {4, 1, 72},
                                       {5, 1, 69},
                                       {6, 2, 65},
                                       {8, 1, 67},
                                       {9, 1, 72},
                                       {10, 1, 76},
                                       {11, 1, 79},
                                       {12, 1.5f, 74},
                                       {13.5f, 0.5f, 72},
                                       {14, 0.5f, 71},
                                       {14.5f, 0.5f, 72},
                                       {15, 0.5f, 71},
                                       {15.5f, 0.25f, 69},
                                       {15.75f, 0.25f, 67}}};

    // Taking the length from the samples of `s` keeps the part buffers as long as the target,
    // whatever length was registered.
    SoundSynth bass(s.samples().size() / static_cast<float>(sr), sr, 11, true);
    SoundSynth drums(s.samples().size() / static_cast<float>(sr), sr, 13, true);
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = 4 * kBeat * static_cast<float>(bar);
        const auto& chord = chords[static_cast<std::size_t>(bar)];
        for (int eighth = 0; eighth < 8; ++eighth) {
            // An octave below the chord's root: 57 becomes 45, which is 110 Hz.
            const float f = midiToHz(chord[0] - 12);
            // Eighth notes start every 0.25 s but last 0.24 s, so repeats of the same pitch are
            // heard as separate notes.
            bass.add(Tone{.start = barStart + 0.25f * static_cast<float>(eighth),
                          .length = 0.24f,
                          .from = f,
                          .to = f,
                          .amplitude = 0.35f,
                          .wave = Wave::Saw,
                          .attack = 0.005f,
                          .decay = 0.2f,
                          .release = 0.03f});
        }
        for (int note : chord) {
            const float f = midiToHz(note);
            // Three notes held for the whole bar add up, hence the low amplitude; the slow attack
            // keeps them behind the melody.
            s.add(Tone{.start = barStart,
                       .length = 4 * kBeat,
                       .from = f,
                       .to = f,
                       .amplitude = 0.06f,
                       .wave = Wave::Triangle,
                       .attack = 0.15f,
                       .release = 0.3f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float t = barStart + kBeat * static_cast<float>(beat);
            // Beats 0 and 2 get a falling low tone as the kick, beats 1 and 3 a noise burst as the
            // snare.
            if (beat % 2 == 0)
                drums.add(Tone{.start = t,
                               .length = 0.3f,
                               .from = 130,
                               .to = 45,
                               .amplitude = 0.8f,
                               .attack = 0.001f,
                               .decay = 0.08f});
            else
                drums.add(
                    Noise{.start = t, .length = 0.2f, .from = 5000, .to = 2500, .amplitude = 0.45f, .decay = 0.05f});
            // A hi-hat halfway between beats; the last one in the loop starts at 7.75 s and ends
            // before the loop point.
            drums.add(Noise{.start = t + 0.5f * kBeat,
                            .length = 0.05f,
                            .from = 12000,
                            .to = 12000,
                            .amplitude = 0.12f,
                            .decay = 0.012f});
        }
    }
    for (const Note& n : melody) {
        const float f = midiToHz(n.midi);
        s.add(Tone{.start = n.beat * kBeat,
                   .length = n.beats * kBeat,
                   .from = f,
                   .to = f,
                   .amplitude = 0.3f,
                   .wave = Wave::Triangle,
                   .attack = 0.01f,
                   .decay = 0.6f,
                   .release = 0.04f});
    }
    // Only the bass is filtered, which is why it has its own buffer: doing this on `s` would dull
    // the chords and the melody as well.
    bass.lowPass(500);
    s.add(bass);
    s.add(drums);
    s.normalize(0.7f);
}

}  // namespace

void registerGameSounds() {
    using host::SoundLibrary;
    // One-shot lengths must leave room for the recipe's last part; reload_start, for example, ends
    // at 0.43 s within its 0.5 s.
    SoundLibrary::add({"sounds/click", 0.06f, false, 101, click});
    SoundLibrary::add({"sounds/fail", 0.4f, false, 102, fail});
    SoundLibrary::add({"sounds/purchase", 0.5f, false, 103, purchase});
    SoundLibrary::add({"sounds/shot_cannon", 1.4f, false, 104, shotCannon});
    SoundLibrary::add({"sounds/shot_mg", 0.25f, false, 105, shotMg});
    SoundLibrary::add({"sounds/reload_start", 0.5f, false, 106, reloadStart});
    SoundLibrary::add({"sounds/reload_end", 0.35f, false, 107, reloadEnd});
    SoundLibrary::add({"sounds/explosion", 2.6f, false, 108, explosion});
    // For the two loops the length is also the repeat period, so it must equal the musical length
    // exactly: extra time would be heard as a gap.
    SoundLibrary::add({"sounds/engine_loop", 1.0f, true, 109, engineLoop});
    SoundLibrary::add({"sounds/music_loop", 8.0f, true, 110, musicLoop});
}
