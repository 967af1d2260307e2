/*
 * Keeps recorded battles as files in one folder, named so that sorting by name sorts by time.
 * Saving creates the folder, dates the replay, picks a name from the clock and the files already
 * there, writes through ReplayFile and only then prunes. The folder is listed afresh each time, so
 * no index has to be kept in step with the disk. Failures end in a log line and an empty path.
 */
#include "app/ReplayLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/platform/UserPaths.h"

namespace {

// One flag for the whole process: after the first failure, later ones stay silent even if their
// cause differs.
bool warned = false;

void warnOnce(const std::string& what) {
    if (warned) return;
    warned = true;
    host::log::warning("replays: {} (this battle is not kept as a replay)", what);
}

// Names sort by time, then by the count of that second: 20270102-103015-00-Battlefield.tbreplay.
std::string fileName(const std::string& scene, std::time_t now, int attempt) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string safe;
    // Anything but letters and digits becomes an underscore, so a scene name cannot add a path
    // separator.
    for (char c : scene) safe.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return fmt::format("{}-{:02}-{}{}", stamp, attempt, safe, ReplayFile::kExtension);
}

}  // namespace

ReplayLibrary::ReplayLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

ReplayLibrary ReplayLibrary::inDataFolder() { return ReplayLibrary(host::UserPaths::dataDir() / "replays"); }

std::filesystem::path ReplayLibrary::save(Replay replay) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        warnOnce(fmt::format("cannot create {}: {}", folder_.string(), ec.message()));
        return {};
    }
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
    replay.result["date"] = date;
    const std::string scene = replay.setup.value("scene", "battle");
    // The count goes on from the newest file of this second, whatever its battlefield.
    int attempt = 0;
    const std::vector<std::filesystem::path> existing = files();
    // The stamp is 15 characters long, so the two-digit count sits at 16: after 20270102-103015-00
    // the next file of that second gets 01.
    const std::string second = fileName("", now, 0).substr(0, 15);
    if (!existing.empty() && existing.front().filename().string().compare(0, 15, second) == 0)
        attempt = std::atoi(existing.front().filename().string().substr(16, 2).c_str()) + 1;
    const std::filesystem::path file = folder_ / fileName(scene, now, std::min(attempt, 99));
    std::string error;
    if (!ReplayFile::write(file, replay, error)) {
        warnOnce(error);
        return {};
    }
    // Runs after a successful write, so a failed save costs no older replay.
    prune();
    return file;
}

std::vector<std::filesystem::path> ReplayLibrary::files() const {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // The error-code forms make a missing folder an empty list instead of an exception.
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ReplayFile::kExtension) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return found;
}

void ReplayLibrary::prune() const {
    const std::vector<std::filesystem::path> all = files();
    std::error_code ec;
    for (std::size_t i = kKept; i < all.size(); ++i) std::filesystem::remove(all[i], ec);
}
