// The disk cache of made assets: what it gives back, and what it refuses and deletes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/content/AssetCache.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, named by process id and test name, so test processes running
// at once do not touch each other's entries. The folder is cleared before and after the test.
class AssetCacheTest : public ::testing::Test {
protected:
    AssetCacheTest()
        : folder(fs::path(::testing::TempDir()) / ("tb-asset-cache-" + std::to_string(getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          cache(folder / "assets") {
        // The cache member is already built when this runs, so the cache must be able to make its
        // folder later, when it first stores.
        fs::remove_all(folder);
    }
    ~AssetCacheTest() override { fs::remove_all(folder); }

    // Declared before the cache, whose initializer reads it.
    fs::path folder;
    AssetCache cache;
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
};

TEST_F(AssetCacheTest, GivesBackWhatWasStoredUnderTheSameKeyAndVersion) {
    EXPECT_FALSE(cache.load("sounds/click@44100", 1)) << "nothing stored yet";
    ASSERT_TRUE(cache.store("sounds/click@44100", 1, bytes));
    EXPECT_EQ(cache.load("sounds/click@44100", 1), bytes);
    EXPECT_FALSE(cache.load("sounds/click@22050", 1)) << "another key";
    // An empty payload is a real entry: loading it is a hit that holds no bytes, not a miss.
    EXPECT_TRUE(cache.store("sounds/empty", 1, {}));
    EXPECT_EQ(cache.load("sounds/empty", 1), std::vector<std::uint8_t>{});
    // Nothing half-written is left beside the entries.
    for (const auto& entry : fs::directory_iterator(cache.folder()))
        EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

TEST_F(AssetCacheTest, AnotherVersionMissesAndTheEntryIsMadeAgain) {
    ASSERT_TRUE(cache.store("textures/grass@128x128x4", 1, bytes));
    // The load itself deletes the stale entry, as the next check on the path shows.
    EXPECT_FALSE(cache.load("textures/grass@128x128x4", 2));
    EXPECT_FALSE(fs::exists(cache.entryPath("textures/grass@128x128x4"))) << "the stale entry is deleted";
    const std::vector<std::uint8_t> remade{9, 9, 9};
    ASSERT_TRUE(cache.store("textures/grass@128x128x4", 2, remade));
    EXPECT_EQ(cache.load("textures/grass@128x128x4", 2), remade);
}

TEST_F(AssetCacheTest, ADamagedEntryIsAMissAndIsDeleted) {
    const std::string key = "sounds/shot_cannon@44100";
    // Each case edits the raw bytes of a good entry file. The last one flips one bit at offset 16
    // and keeps the length, so a check of the size alone would let it through.
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"cut short", [](std::string& f) { f.resize(f.size() - 3); }},
        {"cut inside the header", [](std::string& f) { f.resize(10); }},
        {"a payload byte changed", [](std::string& f) { f.back() = static_cast<char>(f.back() ^ 0x40); }},
        {"a byte added", [](std::string& f) { f += 'x'; }},
        {"not an entry", [](std::string& f) { f = "hello"; }},
        {"empty", [](std::string& f) { f.clear(); }},
        {"another key's entry in its place", [](std::string& f) { f[16] = static_cast<char>(f[16] ^ 1); }},
    };
    // The entry is stored anew for each case, because the load of the case before deleted it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cache.store(key, 1, bytes));
        const fs::path path = cache.entryPath(key);
        std::string file;
        {
            std::ifstream in(path, std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.damage(file);
        // The temporary stream closes at the end of the statement, so the damaged bytes are in the
        // file before the load reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        EXPECT_FALSE(cache.load(key, 1));
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(AssetCacheTest, AFolderThatCannotBeMadeFailsTheStoreAndLoadsNothing) {
    fs::create_directories(folder);
    // A plain file now holds the name the cache needs for its folder, so the folder cannot be
    // created.
    std::ofstream(folder / "assets") << "a file where the folder should be";
    EXPECT_FALSE(cache.store("sounds/click", 1, bytes));
    EXPECT_FALSE(cache.load("sounds/click", 1));
}

}  // namespace
}  // namespace host
