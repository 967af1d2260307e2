/*
 * Generates the registered sound recipes and measures the samples themselves, without playing
 * anything. The checks cover length, loudness, range and clean ends, then that generation repeats
 * exactly and that clips are found by name. Recipes are static and filled by the fixture, while
 * each test that needs clips makes its own SoundLibrary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/GameAssets.h"
#include "host/audio/SignalAnalysis.h"
#include "host/audio/SoundLibrary.h"

namespace host {
namespace {

class GameSounds : public ::testing::Test {
protected:
    GameSounds() { registerGameAssets(); }
};

// Largest jump between neighbouring samples in the half-open range from, to. For {0, 0.2, -0.1} it
// is 0.3; a range of fewer than two samples gives 0.
float largestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float largest = 0;
    for (std::size_t i = from; i + 1 < to; ++i) largest = std::max(largest, std::abs(s[i + 1] - s[i]));
    return largest;
}

TEST_F(GameSounds, EveryClipIsAudibleOfItsLengthAndSeamless) {
    SoundLibrary library;
    for (const SoundLibrary::Recipe* r : SoundLibrary::recipes()) {
        const SoundLibrary::Recipe& recipe = *r;
        SCOPED_TRACE(recipe.name);
        const Ref<AudioClip> clip = library.clip(recipe.name);
        ASSERT_TRUE(clip);
        const std::vector<float>& s = clip->samples();
        EXPECT_EQ(clip->name(), recipe.name);
        // Rounded to the nearest frame, not cut off: 0.25 s at 44100 Hz must give 11025 frames.
        EXPECT_EQ(clip->frameCount(), static_cast<std::size_t>(std::lround(recipe.length * clip->sampleRate())));
        // A floor on the overall level, so a recipe that yields silence fails even though its
        // length and range are right.
        EXPECT_GT(audio_test::rms(s), 0.02);
        EXPECT_LE(*std::max_element(s.begin(), s.end()), 1.0f);
        EXPECT_GE(*std::min_element(s.begin(), s.end()), -1.0f);
        if (recipe.loop) {
            // The step from the last sample to the first is no larger than the signal's own
            // steps around the seam: a cut would stand out as a click.
            constexpr std::size_t kAround = 64;
            // Takes a loop to be at least 64 samples long, since the second window starts at size
            // minus 64. The larger of both sides counts, as the signal may be quieter on one.
            const float local = std::max(largestStep(s, 0, kAround), largestStep(s, s.size() - kAround, s.size()));
            // With a local step of 0.02 the seam may jump by 0.0301. The small constant leaves
            // some tolerance where the signal is flat around the seam.
            EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * local + 1e-4f);
        } else {
            // A one-shot starts and ends at rest.
            EXPECT_LT(std::abs(s.front()), 1e-3f);
            EXPECT_LT(std::abs(s.back()), 1e-3f);
        }
    }
}

TEST_F(GameSounds, GenerationIsDeterministicAndCached) {
    SoundLibrary library;
    for (const SoundLibrary::Recipe* r : SoundLibrary::recipes()) {
        const SoundLibrary::Recipe& recipe = *r;
        // Samples are compared exactly, so the rate given here has to match the one the library
        // uses for its own clips.
        const auto again = SoundLibrary::generate(recipe.name, 44100);
        ASSERT_TRUE(again);
        EXPECT_EQ(library.clip(recipe.name)->samples(), again->samples()) << recipe.name;
    }
    EXPECT_EQ(library.clip("click").get(), library.clip("sounds/click").get()) << "a bare name is in sounds/";
    EXPECT_FALSE(library.clip("no_such_sound"));
    EXPECT_EQ(SoundLibrary::recipe("no_such_sound"), nullptr);
}

TEST_F(GameSounds, TheGameSoundsAreThere) {
    for (const char* name : {"click", "fail", "purchase", "shot_cannon", "shot_mg", "reload_start", "reload_end",
                             "explosion", "engine_loop", "music_loop"})
        EXPECT_NE(SoundLibrary::recipe(name), nullptr) << name;
    EXPECT_TRUE(SoundLibrary::recipe("engine_loop")->loop);
    EXPECT_TRUE(SoundLibrary::recipe("music_loop")->loop);
}

TEST_F(GameSounds, CannonIsDeeperThanMachineGun) {
    // Zero crossings per second as a rough measure of brightness.
    const auto crossingsPerSecond = [](const AudioClip& clip) {
        const auto& s = clip.samples();
        int crossings = 0;
        // Zero counts as not negative, so -0.1, 0, 0.1 is one crossing, not two.
        for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
        // Dividing by the length makes clips of different durations comparable.
        return crossings / clip.length();
    };
    SoundLibrary library;
    EXPECT_LT(crossingsPerSecond(*library.clip("shot_cannon")), crossingsPerSecond(*library.clip("shot_mg")));
}

}  // namespace
}  // namespace host
