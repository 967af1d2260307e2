#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Assets made in code (synthesized sounds, painted textures) kept on disk between runs, so they
// are made once per machine instead of at every start. An entry is found by its key (the recipe's
// name and the parameters that shape its output) and its version (bumped when the recipe's code
// changes); an entry of another version, of another key, cut short or with a wrong checksum is a
// miss and is deleted, and the caller makes the asset again. Writes go to a temporary file that
// is renamed into place, so a crash never leaves half an entry under a key's name.
class AssetCache final {
public:
    // Bumped when the entry layout changes: every older entry then misses.
    static constexpr std::uint32_t kFormat = 1;

    explicit AssetCache(std::filesystem::path folder);

    // The bytes stored under key at this version; empty when there is no intact entry.
    std::optional<std::vector<std::uint8_t>> load(std::string_view key, std::uint32_t version) const;
    // Stores the bytes under key; false (and a log line) when the folder cannot be written.
    bool store(std::string_view key, std::uint32_t version, std::span<const std::uint8_t> bytes) const;

    // The entry file of a key (for tests that damage one).
    std::filesystem::path entryPath(std::string_view key) const;
    const std::filesystem::path& folder() const { return folder_; }

    // The cache asset libraries use; null (the default, and in headless runs and tests) means
    // every asset is made in memory and nothing is written.
    static AssetCache* shared();
    static void setShared(std::optional<std::filesystem::path> folder);

private:
    std::filesystem::path folder_;
};

}  // namespace host

// Notes
// - Entry layout: "TBAC", format, version, key length, key, payload length (all little-endian
//   u32, the payload length u64), the payload's 64-bit FNV-1a, then the payload. The key is kept
//   in the entry so two keys whose file names collide never read each other's bytes.
// - Made assets are a few megabytes in all; entries are never evicted.
