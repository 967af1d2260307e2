#pragma once

#include <filesystem>

namespace host {

// Where this user's files live: the data folder (preferences, log, analytics outbox) and the
// cache folder. Folders are created when first asked for; a failure to create one is left to the
// code that then fails to write there (it logs).
class UserPaths final {
public:
    static std::filesystem::path dataDir();              // $XDG_DATA_HOME/tankbattle or ~/.local/share/tankbattle
    static std::filesystem::path cacheDir();             // $XDG_CACHE_HOME/tankbattle or ~/.cache/tankbattle
    static std::filesystem::path logFile();              // <data>/tankbattle.log
    static std::filesystem::path preferencesFile();      // <data>/preferences.sqlite
    static std::filesystem::path analyticsOutboxFile();  // <data>/analytics-outbox.jsonl

    // Puts both folders below root (root/data, root/cache), for tests and portable runs;
    // an empty path goes back to the user's folders.
    static void setOverrideRoot(const std::filesystem::path& root);
};

}  // namespace host

// Notes
// - Relative XDG values are ignored, as the XDG base directory rules require.
// - Without HOME the password database is asked; without that, the system temp folder is used
//   so a run never fails for want of a home.
