/*
 * Builds the app's per-user paths and creates their folder on each request. Every path goes
 * through folder(), which prefers the override root and otherwise uses an XDG variable or its
 * fallback under the home directory. The override root is shared state guarded by overrideMutex().
 */
#include "host/platform/UserPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace host {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "tankbattle";

std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}

fs::path& overrideRoot() {
    static fs::path root;
    return root;
}

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // With no home directory known, the user id keeps users apart: id 1000 gets
    // tankbattle-home-1000 in the temporary folder.
    return tmp / ("tankbattle-home-" + std::to_string(getuid()));
}

// $variable when it is absolute, else home/fallback.
fs::path xdgBase(const char* variable, const fs::path& fallback) {
    if (const char* value = std::getenv(variable); value && *value) {
        fs::path p(value);
        if (p.is_absolute()) return p;
    }
    return homeDir() / fallback;
}

fs::path ensured(fs::path dir) {
    std::error_code ec;
    // A failure is dropped and the path returned anyway, so it shows up only when something uses
    // the folder.
    fs::create_directories(dir, ec);
    return dir;
}

fs::path folder(const char* overrideChild, const char* variable, const fs::path& fallback) {
    {
        std::lock_guard lock(overrideMutex());
        if (!overrideRoot().empty()) return ensured(overrideRoot() / overrideChild);
    }
    // XDG_DATA_HOME=/x gives /x/tankbattle, while an override root /t gives /t/data without the
    // app folder.
    return ensured(xdgBase(variable, fallback) / kAppFolder);
}

}  // namespace

fs::path UserPaths::dataDir() { return folder("data", "XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path UserPaths::cacheDir() { return folder("cache", "XDG_CACHE_HOME", ".cache"); }

fs::path UserPaths::logFile() { return dataDir() / "tankbattle.log"; }

fs::path UserPaths::preferencesFile() { return dataDir() / "preferences.sqlite"; }

fs::path UserPaths::analyticsOutboxFile() { return dataDir() / "analytics-outbox.jsonl"; }

void UserPaths::setOverrideRoot(const fs::path& root) {
    std::lock_guard lock(overrideMutex());
    overrideRoot() = root;
}

}  // namespace host
