/*
 * Keeps baked navmesh tiles on disk under a hash of everything that shapes them, so a changed
 * input leads to a different file rather than a stale one. loadOrBake drives the rest: it computes
 * the key, tries the main folder and then the fallbacks, and bakes when no usable tile turns up. A
 * loaded file must pass its header, size and checksum tests, and its tile must then be accepted by
 * NavMesh::fromData. New tiles are written to the main folder only.
 */
#include "host/nav/NavMeshCache.h"

#include <DetourNavMesh.h>
#include <unistd.h>
#include "host/core/Log.h"

#include <cstring>
#include <fstream>

#include "host/core/Fnv1a.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshBuilder.h"

namespace host {

namespace {

constexpr char fileMagic[4] = {'T', 'B', 'N', 'M'};
// Goes into both the key and the header, so raising it changes the file names and also rejects
// older files.
constexpr std::uint32_t formatVersion = 1;

struct FileHeader {
    char magic[4];
    std::uint32_t version;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};
// The header is read and written as raw bytes; 4 + 4 + 8 + 8 + 8 = 32 shows there is no padding in
// it.
static_assert(sizeof(FileHeader) == 32);

std::filesystem::path fileIn(const std::filesystem::path& root, std::uint64_t key) {
    // Zero-padded to 16 hex digits: key 255 gives 00000000000000ff.bin.
    return root / "navmesh" / fmt::format("{:016x}.bin", key);
}

std::uint64_t checksumOf(std::span<const std::uint8_t> data) {
    Fnv1a hash;
    hash.add(std::as_bytes(data));
    return hash.value();
}

// Bytes of one cache file when it is whole and for `key`; sets damaged when it is there but unusable.
std::optional<std::vector<std::uint8_t>> loadFile(const std::filesystem::path& path, std::uint64_t key, bool& damaged) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as missing, not damaged, so there is no warning.
    if (!in) return std::nullopt;
    const auto reject = [&](const char* why) -> std::optional<std::vector<std::uint8_t>> {
        log::warning("navmesh cache: {} is {}; not using it", path.string(), why);
        damaged = true;
        return std::nullopt;
    };
    FileHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return reject("truncated");
    if (std::memcmp(header.magic, fileMagic, sizeof fileMagic) != 0) return reject("not a navmesh file");
    // The stored key catches a file that was renamed or copied to another key's name.
    if (header.version != formatVersion || header.key != key) return reject("from another format");
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    // Tested before the allocation below, so a corrupt size field cannot ask for a huge buffer. A
    // payload of 1000 bytes needs a file of exactly 1032.
    if (ec || fileSize != sizeof header + header.size) return reject("the wrong size");
    std::vector<std::uint8_t> data(header.size);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return reject("truncated");
    if (checksumOf(data) != header.checksum) return reject("damaged");
    return data;
}

}  // namespace

NavMeshCache::NavMeshCache(std::filesystem::path root) : root_(std::move(root)) {}

std::uint64_t NavMeshCache::key(const NavGeometry& geometry, const NavBakeSettings& s) {
    Fnv1a hash;
    hash.addValue(formatVersion);
    hash.addValue(DT_NAVMESH_VERSION);
    // A setting that affects the bake must be listed here, or bakes that differ would share one
    // file.
    for (float f :
         {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxSlope, s.agentMaxClimb, s.edgeMaxLength,
          s.edgeMaxError, s.regionMinSize, s.regionMergeSize, s.detailSampleDistance, s.detailMaxError})
        hash.addValue(f);
    geometry.hashInto(hash);
    return hash.value();
}

void NavMeshCache::addFallbackRoot(std::filesystem::path root) { fallbacks_.push_back(std::move(root)); }

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const { return fileIn(root_, key); }

std::optional<std::vector<std::uint8_t>> NavMeshCache::load(std::uint64_t key, bool* damaged) const {
    bool anyDamaged = false;
    std::optional<std::vector<std::uint8_t>> data = loadFile(fileFor(key), key, anyDamaged);
    for (std::size_t i = 0; !data && i < fallbacks_.size(); ++i)
        data = loadFile(fileIn(fallbacks_[i], key), key, anyDamaged);
    // Damage is reported only when no folder had a good copy: a broken file in root with a whole
    // one in a fallback is a plain hit.
    if (damaged) *damaged = !data && anyDamaged;
    return data;
}

bool NavMeshCache::store(std::uint64_t key, std::span<const std::uint8_t> data) const {
    const std::filesystem::path path = fileFor(key);
    std::error_code ec;
    // The error is not tested here, because a missing folder makes the write below fail.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    // The process id keeps two running processes off each other's temporary file. It sits beside
    // the target so the rename stays on one file system.
    temp += fmt::format(".{}.tmp", ::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        FileHeader header{};
        std::memcpy(header.magic, fileMagic, sizeof fileMagic);
        header.version = formatVersion;
        header.key = key;
        header.size = data.size();
        header.checksum = checksumOf(data);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Stream errors stick, so this one test also catches a failed open or write.
        if (!out.flush()) {
            log::warning("navmesh cache: cannot write {}", temp.string());
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed by now. The rename replaces an existing
    // file in one step, and readers see either the old tile or the new one.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        log::warning("navmesh cache: cannot write {}: {}", path.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMeshCache::loadOrBake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                                  Outcome* outcome) const {
    const std::uint64_t k = key(geometry, settings);
    bool damaged = false;
    if (auto data = load(k, &damaged)) {
        if (auto mesh = NavMesh::fromData(*data)) {
            if (outcome) *outcome = Outcome::Hit;
            return mesh;
        }
        // The file passed its checksum but Detour refused the tile, so this too counts as damaged
        // and ends as Rebaked.
        damaged = true;
    }
    std::vector<std::uint8_t> data = NavMeshBuilder::bake(geometry, settings);
    std::unique_ptr<NavMesh> mesh = data.empty() ? nullptr : NavMesh::fromData(data);
    // Stored only after Detour has accepted it. A failed write is ignored: the caller still gets
    // the mesh, and a later run bakes again.
    if (mesh) store(k, data);
    if (outcome) *outcome = !mesh ? Outcome::Failed : damaged ? Outcome::Rebaked : Outcome::Baked;
    return mesh;
}

}  // namespace host
