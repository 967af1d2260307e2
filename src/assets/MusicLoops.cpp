/*
 * Composes two music loops from notes and noise bursts in code. The library entry gives a loop's
 * length and its composing function, which writes into the synth it is handed. Parts that need a
 * filter of their own are built in separate synths of the same length and rate, filtered, and then
 * mixed in; the level is set last, on the finished mix. Note times come from the beat constants
 * and not from the length, so the two must agree.
 */
#include "assets/MusicLoops.h"

#include <array>
#include <cmath>

#include "host/audio/SoundLibrary.h"
#include "host/audio/SoundSynth.h"

using host::SoundSynth;

namespace {

using Wave = SoundSynth::Wave;
using Tone = SoundSynth::Tone;
using Noise = SoundSynth::Noise;

// Equal temperament: note 69 is 440 Hz and 12 notes double the pitch, so 57 gives 220 Hz.
float hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// 16 s at 60 beats a minute: slow pads over D, B minor, G and A with a bell-like arpeggio.
constexpr float kMenuBeat = 1.0f;  // s
void menuMusic(SoundSynth& s) {
    const int sr = s.sampleRate();
    // Taken from the buffer itself, so the extra layer is as long as the loop it is mixed into.
    const float seconds = static_cast<float>(s.samples().size()) / static_cast<float>(sr);
    const std::array<std::array<int, 4>, 4> chords{
        {{50, 57, 62, 66}, {47, 54, 59, 62}, {43, 55, 59, 62}, {45, 57, 61, 64}}};
    // The pads have their own synth so that the low-pass below dulls them and leaves the arpeggio
    // and bass bright.
    SoundSynth pads(seconds, sr, 21, true);
    for (int bar = 0; bar < 4; ++bar) {
        const float start = 4.0f * kMenuBeat * static_cast<float>(bar);
        const auto& chord = chords[static_cast<std::size_t>(bar)];
        for (int note : chord) {
            // Each pad lasts 4.2 s in a 4 s bar, so it still sounds while the next chord fades in
            // over 0.8 s.
            pads.add(Tone{.start = start,
                          .length = 4.2f * kMenuBeat,
                          .from = hz(note),
                          .to = hz(note),
                          .amplitude = 0.09f,
                          .wave = Wave::Triangle,
                          .attack = 0.8f,
                          .release = 1.0f});
        }
        // The arpeggio climbs the chord an octave up, two notes a beat.
        for (int step = 0; step < 8; ++step) {
            // Index 1 + step % 3 skips the chord's lowest note, and the last two steps jump
            // another octave. The first chord gives 69, 74, 78, 69, 74, 78, 81, 86.
            const int note = chord[static_cast<std::size_t>(1 + step % 3)] + 12 + (step >= 6 ? 12 : 0);
            // Steps are 0.5 s apart and notes 0.9 s long, so neighbours ring into each other.
            s.add(Tone{.start = start + 0.5f * kMenuBeat * static_cast<float>(step),
                       .length = 0.9f,
                       .from = hz(note),
                       .to = hz(note),
                       .amplitude = 0.16f,
                       .attack = 0.004f,
                       .decay = 0.35f,
                       .release = 0.1f});
        }
        // The bass holds the chord's lowest note an octave down: 50 becomes 38.
        s.add(Tone{.start = start,
                   .length = 3.8f,
                   .from = hz(chord[0] - 12),
                   .to = hz(chord[0] - 12),
                   .amplitude = 0.3f,
                   .attack = 0.05f,
                   .decay = 1.5f,
                   .release = 0.3f});
    }
    // Filter first, then mix, then set the level; after the mix the filter could no longer reach
    // the pads alone.
    pads.lowPass(1800);
    s.add(pads);
    s.normalize(0.6f);
}

// 8 s at 120 beats a minute in E minor: a pulsing bass, snare on the off-beats, a horn call.
constexpr float kBattleBeat = 0.5f;  // s
void battleMusic(SoundSynth& s) {
    const int sr = s.sampleRate();
    const float seconds = static_cast<float>(s.samples().size()) / static_cast<float>(sr);
    const std::array<int, 4> roots{40, 40, 36, 38};  // E E C D
    // Bass and drums are kept apart from the horn call in s because each needs a different filter,
    // or none.
    SoundSynth bass(seconds, sr, 31, true);
    SoundSynth drums(seconds, sr, 33, true);
    for (int bar = 0; bar < 4; ++bar) {
        const float start = 4.0f * kBattleBeat * static_cast<float>(bar);
        const float root = hz(roots[static_cast<std::size_t>(bar)]);
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            // Sixteenths are 0.125 s apart and 0.12 s long; the short gap makes the bass pulse
            // instead of droning.
            bass.add(Tone{.start = start + 0.25f * kBattleBeat * static_cast<float>(sixteenth),
                          .length = 0.12f,
                          .from = root,
                          .to = root,
                          .amplitude = 0.4f,
                          .wave = Wave::Saw,
                          .attack = 0.003f,
                          .decay = 0.08f,
                          .release = 0.02f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float t = start + kBattleBeat * static_cast<float>(beat);
            // The drum on each beat is a tone that falls quickly from 120 to 40 Hz.
            drums.add(Tone{.start = t,
                           .length = 0.25f,
                           .from = 120,
                           .to = 40,
                           .amplitude = 0.9f,
                           .attack = 0.001f,
                           .decay = 0.07f});
            // Beats count from 0, so the snare falls on the second and fourth of the bar.
            if (beat % 2 == 1)
                drums.add(
                    Noise{.start = t, .length = 0.18f, .from = 6000, .to = 2000, .amplitude = 0.5f, .decay = 0.05f});
            // A short, high tick halfway between beats, 0.25 s after each one.
            drums.add(Noise{.start = t + 0.5f * kBattleBeat,
                            .length = 0.04f,
                            .from = 11000,
                            .to = 11000,
                            .amplitude = 0.15f,
                            .decay = 0.01f});
        }
    }
    // Start and length are in beats from the start of the loop, not of a bar. {1.5, 0.5, 67}
    // sounds at 0.75 s for 0.25 s, and the last call ends on beat 16, the loop's end at 8 s.
    struct Call {
        float beat, beats;
        int midi;
    };
    constexpr std::array<Call, 8> kCall{
        {{0, 1.5f, 64}, {1.5f, 0.5f, 67}, {2, 2, 71}, {4, 1, 69}, {5, 1, 67}, {6, 2, 66}, {8, 3, 64}, {12, 4, 62}}};
    for (const Call& c : kCall) {
        s.add(Tone{.start = c.beat * kBattleBeat,
                   .length = c.beats * kBattleBeat,
                   .from = hz(c.midi),
                   .to = hz(c.midi),
                   .amplitude = 0.18f,
                   .wave = Wave::Square,
                   .attack = 0.03f,
                   .decay = 1.2f,
                   .release = 0.08f});
    }
    // At this point s holds only the horn call. Filtering after the drums were mixed in would take
    // away their noise, which reaches 11000 Hz.
    s.lowPass(2500);
    bass.lowPass(400);
    s.add(bass);
    s.add(drums);
    s.normalize(0.7f);
}

}  // namespace

void registerMusicLoops() {
    // The length must equal 4 bars of 4 beats: 16 beats of 1 s here, 16 of 0.5 s for the battle
    // loop.
    host::SoundLibrary::add({"sounds/music_menu", 16.0f, true, 121, menuMusic});
    host::SoundLibrary::add({"sounds/music_battle", 8.0f, true, 122, battleMusic});
}
