#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace host {

// Keyed int, float and string values kept in one SQLite file. A key holds one type at a time:
// reading it as another type yields the default. Every write is committed at once. When the
// file cannot be used, the store still works for the rest of the run from memory (see notes).
class PreferencesStore final {
public:
    PreferencesStore();  // memory only, nothing persists
    explicit PreferencesStore(std::filesystem::path file);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue = 0) const;
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);

    bool persistent() const;                    // false: values live in memory only
    const std::filesystem::path& file() const;  // empty for a memory-only store

private:
    using Value = std::variant<int, float, std::string>;
    class Database;

    void openFile();
    // The file is sound but cannot be written now: read what it holds and leave it alone.
    void keepUnwritable(const std::string& reason);
    void write(std::string_view key, Value value);
    // Caller holds mutex_. Warns once per run of failures.
    void noteWrite(bool ok, std::string_view action, std::string_view key, const std::string& error);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Value, std::less<>> values_;  // every value, read without touching the file
    bool writeFailing_ = false;                         // a warning was given for the current run of failures
};

}  // namespace host

// Notes
// - Opening: only a file SQLite reports as not a database or corrupt, that fails its quick check
//   or holds a `prefs` table of another shape is damage: it is closed and renamed to
//   `<file>.damaged-<yyyymmdd-hhmmss>` (with any -wal file beside it), with one warning, and a
//   fresh file is made in its place.
// - Any other failure (an I/O error, a full disk, a lock, a read-only file or folder) leaves the
//   file where it is and untouched: its values are read without writing, one warning says that
//   changes will not be saved, and the run goes on from memory (`persistent()` is false).
// - A write that fails later logs one warning for the run of failures; the value stays in
//   memory so the game reads back what it wrote.
// - WAL journal with synchronous=FULL: a write that returned is on the disk and survives a
//   crashed process and a power loss (one fsync per write).
// - Parameters are always bound; keys and values are stored byte for byte.
// - A NaN float is stored by SQLite as NULL, so the next run reads the default for it.
