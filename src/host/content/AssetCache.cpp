/*
 * Keeps each asset as one file in a folder, written and read back as a self-describing binary
 * entry. store() builds the header in memory, writes it and the payload to a temporary file, then
 * renames that over the entry. load() reads the whole file and hands back the payload only if
 * every header field and the checksum agree. Both find the file through entryPath(), so they must
 * derive the same name from a key. One process-wide instance sits behind shared() and setShared().
 */
#include "host/content/AssetCache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "host/core/Fnv1a.h"
#include "host/core/Log.h"

namespace host {

namespace {

constexpr char kMagic[4] = {'T', 'B', 'A', 'C'};
// Only the fixed part; the key and 16 more bytes (payload length and checksum) come before the
// payload.
constexpr std::size_t kHeader = 4 + 4 + 4 + 4;  // magic, format, version, key length

std::unique_ptr<AssetCache>& sharedCache() {
    static std::unique_ptr<AssetCache> cache;
    return cache;
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Inverse of putU32 and putU64, for at most 8 bytes. Each byte is widened before the shift, since
// shifting a promoted int by 32 or more is undefined.
std::uint64_t getLe(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
    Fnv1a hash;
    hash.add(std::as_bytes(bytes));
    return hash.value();
}

// Readable and unique: the key with every character a file name may not hold replaced, and the
// key's hash, as two keys may differ only in replaced characters.
std::string fileName(std::string_view key) {
    std::string name;
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        name += plain ? c : '_';
        // Only the readable part is cut; the hash below covers the whole key, so long keys with
        // the same first 80 characters still get different names.
        if (name.size() >= 80) break;
    }
    Fnv1a hash;
    hash.add(std::as_bytes(std::span<const char>(key.data(), key.size())));
    return name + "-" + fmt::format("{:016x}", hash.value()) + ".bin";
}

}  // namespace

AssetCache::AssetCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path AssetCache::entryPath(std::string_view key) const { return folder_ / fileName(key); }

std::optional<std::vector<std::uint8_t>> AssetCache::load(std::string_view key, std::uint32_t version) const {
    const std::filesystem::path path = entryPath(key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    const auto intact = [&]() -> std::optional<std::vector<std::uint8_t>> {
        // The size test comes first, so the reads at fixed offsets below stay inside the buffer.
        if (file.size() < kHeader || std::memcmp(file.data(), kMagic, 4) != 0) return std::nullopt;
        if (getLe(&file[4], 4) != kFormat || getLe(&file[8], 4) != version) return std::nullopt;
        const std::size_t keyLength = getLe(&file[12], 4);
        // A 10-byte key puts the payload at 16 + 10 + 16 = 42.
        const std::size_t payloadAt = kHeader + keyLength + 16;
        if (file.size() < payloadAt) return std::nullopt;
        if (std::string_view(reinterpret_cast<const char*>(&file[kHeader]), keyLength) != key) return std::nullopt;
        const std::uint64_t length = getLe(&file[kHeader + keyLength], 8);
        // Cannot wrap, as the size was checked above. Equality also rejects extra bytes at the
        // end; a length of 0 is valid and yields an empty vector, not a miss.
        if (length != file.size() - payloadAt) return std::nullopt;
        std::vector<std::uint8_t> payload(file.begin() + static_cast<std::ptrdiff_t>(payloadAt), file.end());
        if (checksum(payload) != getLe(&file[kHeader + keyLength + 8], 8)) return std::nullopt;
        return payload;
    }();
    if (!intact) {
        // The error_code overload does not throw, so a file that cannot be removed is still just a
        // miss.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        log::info("asset cache: {} was stale or damaged and is made again", key);
    }
    return intact;
}

bool AssetCache::store(std::string_view key, std::uint32_t version, std::span<const std::uint8_t> bytes) const {
    std::vector<std::uint8_t> head(kMagic, kMagic + 4);
    putU32(head, kFormat);
    putU32(head, version);
    putU32(head, static_cast<std::uint32_t>(key.size()));
    head.insert(head.end(), key.begin(), key.end());
    putU64(head, bytes.size());
    putU64(head, checksum(bytes));

    std::error_code ec;
    // A failure here is not tested; it shows up when the temporary file cannot be opened.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = entryPath(key);
    // Unique per process, so two games starting at once never write into one temporary file.
    std::filesystem::path temporary = path;
    temporary += fmt::format(".{}.tmp", ::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so a late write error is seen by the test below.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            log::warning("asset cache: cannot write {} into {}", key, folder_.string());
            return false;
        }
    }
    // Replaces an existing entry; both paths share a folder, so this is no cross-device move.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        log::warning("asset cache: cannot write {} into {}", key, folder_.string());
        return false;
    }
    return true;
}

AssetCache* AssetCache::shared() { return sharedCache().get(); }

// Destroys the previous cache, so pointers from an earlier shared() dangle; nullopt leaves none.
void AssetCache::setShared(std::optional<std::filesystem::path> folder) {
    sharedCache() = folder ? std::make_unique<AssetCache>(std::move(*folder)) : nullptr;
}

}  // namespace host
