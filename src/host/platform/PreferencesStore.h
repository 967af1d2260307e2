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
// - Opening: a file that is not a database, has a different `prefs` table, fails its quick
//   check or gives an I/O error is closed and renamed to `<file>.damaged-<yyyymmdd-hhmmss>`
//   (with any -wal file left beside it), with one warning; a fresh file is made in its place. If that
//   fails too, or the file is locked by another process, values are kept in memory for the run.
// - A write that fails later logs one warning for the run of failures; the value stays in
//   memory so the game reads back what it wrote.
// - WAL journal with synchronous=NORMAL: a committed write survives a crashed process.
// - Parameters are always bound; keys and values are stored byte for byte.
// - A NaN float is stored by SQLite as NULL, so the next run reads the default for it.
