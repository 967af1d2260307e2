/*
 * Checks that baked navmeshes are stored on disk under a key made from geometry and settings, and
 * come back unchanged, with loadOrBake() reporting how the mesh was obtained. The tests go through
 * the fixture's bake(), which asks for the same world and agent, so the outcome depends on what
 * earlier calls or deliberate damage left in the folder. The order of calls within a test
 * therefore matters, while a temporary folder per test keeps the tests apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "NavTestWorld.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshCache.h"

namespace {

namespace fs = std::filesystem;
using Outcome = host::NavMeshCache::Outcome;

class NavMeshCacheTest : public ::testing::Test {
protected:
    // The outcome starts as Failed, so a cache that left it unset could not pass for Baked or Hit.
    // The mesh is moved into out when one is given and dropped otherwise.
    Outcome bake(host::NavMeshCache& cache, std::unique_ptr<host::NavMesh>* out = nullptr) {
        Outcome outcome = Outcome::Failed;
        auto mesh = cache.loadOrBake(navtest::wallWorld(), navtest::smallAgent(), &outcome);
        EXPECT_TRUE(mesh);
        if (out) *out = std::move(mesh);
        return outcome;
    }

    navtest::TempDir dir_;
    // Initialised from dir_, so it has to stay declared after it.
    const fs::path root_ = dir_.path();
};

TEST_F(NavMeshCacheTest, SecondBakeIsAHitWithTheSameMesh) {
    host::NavMeshCache cache(root_);
    std::unique_ptr<host::NavMesh> first, second;
    EXPECT_EQ(bake(cache, &first), Outcome::Baked);
    const fs::path file = cache.fileFor(host::NavMeshCache::key(navtest::wallWorld(), navtest::smallAgent()));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(file.parent_path(), root_ / "navmesh");
    EXPECT_EQ(bake(cache, &second), Outcome::Hit);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(std::ranges::equal(first->data(), second->data()));
    // No stray temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "navmesh"), fs::directory_iterator()), 1);
}

TEST_F(NavMeshCacheTest, KeyFollowsGeometryAndEverySetting) {
    const host::NavGeometry world = navtest::wallWorld();
    const host::NavBakeSettings base = navtest::smallAgent();
    const std::uint64_t key = host::NavMeshCache::key(world, base);
    EXPECT_EQ(key, host::NavMeshCache::key(navtest::wallWorld(), navtest::smallAgent()));
    // An edit changes one field of a fresh copy of the settings, so leaving any of these fields
    // out of the key fails a check of its own.
    const std::function<void(host::NavBakeSettings&)> edits[] = {
        [](auto& s) { s.cellSize += 0.01f; },
        [](auto& s) { s.cellHeight += 0.01f; },
        [](auto& s) { s.agentRadius += 0.01f; },
        [](auto& s) { s.agentHeight += 0.01f; },
        [](auto& s) { s.agentMaxSlope += 1.0f; },
        [](auto& s) { s.agentMaxClimb += 0.01f; },
        [](auto& s) { s.edgeMaxLength += 1.0f; },
        [](auto& s) { s.edgeMaxError += 0.1f; },
        [](auto& s) { s.regionMinSize += 1.0f; },
        [](auto& s) { s.regionMergeSize += 1.0f; },
        [](auto& s) { s.detailSampleDistance += 1.0f; },
        [](auto& s) { s.detailMaxError += 0.1f; },
    };
    for (const auto& edit : edits) {
        host::NavBakeSettings s = base;
        edit(s);
        EXPECT_NE(host::NavMeshCache::key(world, s), key);
    }
    host::NavGeometry moved = navtest::wallWorld();
    moved.addBox({5, 1, 5}, {1, 1, 1}, glm::quat(1, 0, 0, 0), host::NavGeometry::Surface::Obstacle);
    EXPECT_NE(host::NavMeshCache::key(moved, base), key);
}

TEST_F(NavMeshCacheTest, DamagedFileIsRebakedAndRewritten) {
    const std::uint64_t key = host::NavMeshCache::key(navtest::wallWorld(), navtest::smallAgent());
    const std::function<void(const fs::path&)> damages[] = {
        [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 10); },  // truncated payload
        [](const fs::path& f) { fs::resize_file(f, 12); },                     // truncated header
        [](const fs::path& f) { fs::resize_file(f, 0); },                      // empty
        [](const fs::path& f) {                                                // one payload byte flipped
            std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
            io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
            io.put('\x7f');
        },
        [](const fs::path& f) {  // not ours at all
            std::ofstream(f, std::ios::binary | std::ios::trunc) << "this is not a navmesh, it is a text file\n";
        },
    };
    host::NavMeshCache cache(root_);
    ASSERT_EQ(bake(cache), Outcome::Baked);
    // A pass ends with a rewritten file, so the next damage starts from a good one.
    for (const auto& damage : damages) {
        damage(cache.fileFor(key));
        bool damaged = false;
        // Asked before bake() repairs the file: load() must return nothing and raise the flag, the
        // case that turns Baked into Rebaked.
        EXPECT_FALSE(cache.load(key, &damaged));
        EXPECT_TRUE(damaged);
        EXPECT_EQ(bake(cache), Outcome::Rebaked);
        EXPECT_EQ(bake(cache), Outcome::Hit);
    }
}

TEST_F(NavMeshCacheTest, ShippedFallbackFolderIsReadWhenTheUserCacheHasNothing) {
    host::NavMeshCache shipped(root_ / "shipped");
    ASSERT_EQ(bake(shipped), Outcome::Baked);
    host::NavMeshCache user(root_ / "user");
    user.addFallbackRoot(root_ / "shipped");
    EXPECT_EQ(bake(user), Outcome::Hit);
    // The hit came straight from the fallback; nothing is copied into the user's folder.
    EXPECT_FALSE(fs::exists(root_ / "user" / "navmesh"));
}

TEST_F(NavMeshCacheTest, UnwritableFolderStillGivesAMesh) {
    // TempDir clears its path but does not create it, so the folder is made here.
    fs::create_directories(root_);
    // A plain file of that name makes creating the folder fail even for a privileged user, whom a
    // read-only folder would not stop.
    std::ofstream(root_ / "navmesh") << "a file where the folder should be";
    host::NavMeshCache cache(root_);
    EXPECT_EQ(bake(cache), Outcome::Baked);
    // Baked again rather than Hit, since the first mesh could not be saved.
    EXPECT_EQ(bake(cache), Outcome::Baked);
}

}  // namespace
