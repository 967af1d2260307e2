#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/nav/NavBakeSettings.h"

namespace host {

class NavGeometry;
class NavMesh;

// Baked navmeshes on disk, one file per (geometry, settings) key: <root>/navmesh/<key>.bin.
// A missing, stale or damaged file only costs a bake.
class NavMeshCache final {
public:
    enum class Outcome { Hit, Baked, Rebaked, Failed };  // Rebaked: the cached file was damaged

    // root is the user's cache folder (UserPaths::cacheDir() in the game, a temp folder in tests).
    explicit NavMeshCache(std::filesystem::path root);
    // Hash of the geometry, the settings and the tile format.
    static std::uint64_t key(const NavGeometry& geometry, const NavBakeSettings& settings);

    // A read-only folder laid out like root (navmeshes baked ahead and shipped with the
    // content), searched after root.
    void addFallbackRoot(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path fileFor(std::uint64_t key) const;  // in root
    // Tile bytes for `key` from root or a fallback; empty when missing, and also when damaged
    // (then `damaged` is set).
    std::optional<std::vector<std::uint8_t>> load(std::uint64_t key, bool* damaged = nullptr) const;
    // Writes through a temporary file so a crash never leaves half a file; false on I/O failure.
    bool store(std::uint64_t key, std::span<const std::uint8_t> data) const;
    // The cached mesh, or a fresh bake that is then stored. Null only when the bake fails.
    std::unique_ptr<NavMesh> loadOrBake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                        Outcome* outcome = nullptr) const;

private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> fallbacks_;
};

}  // namespace host

// Notes
// - File layout (little-endian, as written by this machine): "TBNM", format version (u32),
//   key (u64), payload size (u64), payload FNV-1a 64 (u64), then the Detour tile.
// - Bump the format version whenever the bake pipeline changes its output for the same input.
