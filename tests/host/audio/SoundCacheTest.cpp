// Synthesized clips are made only when their samples are first read, and once per machine when
// the asset cache is on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/audio/NullDevice.h"
#include "host/audio/SoundLibrary.h"
#include "host/audio/SoundSynth.h"
#include "host/content/AssetCache.h"

namespace host {
namespace {

namespace fs = std::filesystem;

void addBeep(std::uint32_t version) {
    SoundLibrary::add(
        {"sounds/cache_test_beep", 0.25f, false, 5,
         [](SoundSynth& s) { s.add(SoundSynth::Noise{.length = 0.2f, .from = 3000, .to = 300, .amplitude = 0.8f}); },
         version});
}

class SoundCache : public ::testing::Test {
protected:
    SoundCache() : folder(fs::path(::testing::TempDir()) / ("tb-sound-cache-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        addBeep(1);
    }
    ~SoundCache() override {
        AssetCache::setShared(std::nullopt);
        fs::remove_all(folder);
    }
    // Samples of the beep from a fresh library, and how many syntheses reading them took.
    std::pair<std::vector<float>, std::uint64_t> readBeep() {
        const std::uint64_t before = SoundLibrary::synthesizedCount();
        SoundLibrary library;
        std::vector<float> samples = library.clip("cache_test_beep")->samples();
        return {samples, SoundLibrary::synthesizedCount() - before};
    }

    fs::path folder;
};

TEST_F(SoundCache, AClipIsSynthesizedOnlyWhenItsSamplesAreRead) {
    const std::uint64_t before = SoundLibrary::synthesizedCount();
    SoundLibrary library;
    const Ref<AudioClip> clip = library.clip("cache_test_beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 11025u);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    NullDevice device;  // needs the length only
    device.createBuffer(*clip);
    EXPECT_FALSE(clip->samplesMade());
    EXPECT_EQ(SoundLibrary::synthesizedCount(), before);
    EXPECT_EQ(clip->samples(), SoundLibrary::generate("cache_test_beep", 44100)->samples());
    EXPECT_EQ(SoundLibrary::synthesizedCount(), before + 2);  // the clip's and generate's
}

TEST_F(SoundCache, TheCacheIsReadOnAHitAndRemadeOnADamagedEntryOrANewVersion) {
    const std::vector<float> made = SoundLibrary::generate("cache_test_beep", 44100)->samples();
    AssetCache::setShared(folder);
    EXPECT_EQ(readBeep(), std::make_pair(made, std::uint64_t{1})) << "a miss synthesizes and stores";
    EXPECT_EQ(readBeep(), std::make_pair(made, std::uint64_t{0})) << "a hit reads the entry";

    // One sample of the stored entry changed on disk: its checksum no longer matches.
    const auto entries = std::vector<fs::directory_entry>(fs::directory_iterator(folder), {});
    ASSERT_EQ(entries.size(), 1u);
    {
        std::fstream file(entries[0].path(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(-2, std::ios::end);
        file.put('\x7f');
    }
    EXPECT_EQ(readBeep(), std::make_pair(made, std::uint64_t{1})) << "a damaged entry is remade";
    EXPECT_EQ(readBeep(), std::make_pair(made, std::uint64_t{0}));

    addBeep(2);
    EXPECT_EQ(readBeep(), std::make_pair(made, std::uint64_t{1})) << "a new recipe version misses";
    EXPECT_EQ(readBeep(), std::make_pair(made, std::uint64_t{0}));
}

}  // namespace
}  // namespace host
