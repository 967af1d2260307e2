#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/platform/PreferencesRow.h"

namespace host {

// Keyed int, float and string values kept in one SQLite file. A key holds one type at a time;
// reading it as another type converts when nothing is lost (3 <-> 3.0, '12345' -> 12345) and
// yields the default otherwise. Every write is committed at once; a Transaction commits several
// together. When the file cannot be used, the store still works for the rest of the run from
// memory, and a damaged file is salvaged (see notes).
class PreferencesStore final {
public:
    class Transaction;

    // What the file needed when it was opened, so the player can be told.
    enum class Recovery {
        None,            // sound, new, or not readable at all (see persistent())
        Salvaged,        // damaged; every row was still read from it
        SalvagedInPart,  // damaged; the rows that could be read were kept
        WithBackup,      // damaged; the rows that could be read, the rest from the last backup
        FromBackup,      // damaged and nothing in it readable; the last backup was restored
        Lost,            // damaged, nothing readable and no backup: defaults
    };
    struct OpenReport {
        Recovery recovery = Recovery::None;
        int salvagedRows = 0;                     // read from the damaged file
        int backupRows = 0;                       // taken from the backup
        std::vector<std::string> unreadableKeys;  // rows kept in the file that reads cannot use
    };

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
    // None when the key is absent or its value cannot be read as the type.
    std::optional<int> findInt(std::string_view key) const;
    std::optional<float> findFloat(std::string_view key) const;
    std::optional<std::string> findString(std::string_view key) const;
    bool hasKey(std::string_view key) const;  // also true for a row reads cannot use
    // The file holds a row for key that no read can use (kept as it is until key is written).
    bool unreadable(std::string_view key) const;
    void deleteKey(std::string_view key);

    bool persistent() const;                    // false: values live in memory only
    const std::filesystem::path& file() const;  // empty for a memory-only store
    std::filesystem::path backupFile() const;   // `<file>.backup`; empty for a memory-only store
    const OpenReport& openReport() const { return report_; }

private:
    using Value = PreferencesValue;
    using Rows = std::vector<PreferencesRow>;
    class Database;

    void openFile();
    void openDamaged(const std::string& reason);
    // The file is sound but cannot be written now: read what it holds and leave it alone.
    void keepUnwritable(const std::string& reason);
    // Caller holds mutex_. Takes the rows as the run's values; warns once about unreadable ones.
    void take(const Rows& rows);
    std::optional<Value> find(std::string_view key) const;
    void write(std::string_view key, Value value);
    void remember(std::string_view key, Value value);  // caller holds mutex_
    // Caller holds mutex_. Warns once per run of failures.
    void noteWrite(bool ok, std::string_view action, std::string_view key, const std::string& error);
    // Caller holds mutex_. Copies the committed file to backupFile() atomically.
    void writeBackup();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Value, std::less<>> values_;            // every value, read without touching the file
    std::map<std::string, std::string, std::less<>> unreadable_;  // key -> what the file holds
    OpenReport report_;
    bool writeFailing_ = false;  // a warning was given for the current run of failures
};

// Writes that land in the file together or not at all: a purchase (the tank's key and the money)
// or a battle's credit. Reads of the store see the writes once commit() returns. Not committed
// by the end of its scope, it leaves nothing behind, on disk or in memory.
//
//     PreferencesStore::Transaction purchase(store);
//     purchase.setInt("Tank_3", 1);
//     purchase.setInt("player_money", money - price);
//     purchase.commit();
//
// exec() runs a statement of the store's own in the same transaction, so a table beside `prefs`
// (a battle history row written with the money it credited) commits with the values or not at
// all: create it with "CREATE TABLE IF NOT EXISTS" in the transaction that first writes it.
// One transaction at a time, on the thread that uses the store; no plain set…() while it is open.
class PreferencesStore::Transaction final {
public:
    using Param = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

    explicit Transaction(PreferencesStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // One statement with `params` bound to ?1, ?2, …; false when it failed (the file then keeps
    // none of the transaction) or the store keeps no file.
    bool exec(std::string_view sql, std::initializer_list<Param> params = {});
    // True when everything is on the disk. Otherwise the file keeps none of it and memory holds the
    // values for the run, as after a failed plain write.
    bool commit();

private:
    void fail(const std::string& error);

    PreferencesStore& store_;
    std::vector<std::pair<std::string, Value>> writes_;
    bool begun_ = false;  // a transaction is open on the file
    bool done_ = false;
    std::string error_;  // the first failure; the file part is rolled back
};

}  // namespace host

// Notes
// - Opening: only a file SQLite reports as not a database or corrupt, that fails its quick check
//   or holds a `prefs` table of another shape is damage. Every row that can still be read is
//   salvaged; when some could not be, the backup supplies the keys the salvage lost (the salvaged
//   value wins where both have one). The damaged file is renamed to
//   `<file>.damaged-<yyyymmdd-hhmmss>` (with any -wal file beside it), a fresh file is made
//   holding what came back, one warning tells the numbers, and openReport() says what happened.
// - Backup: `<file>.backup`, a copy of the committed file (VACUUM INTO a temporary file, fsync,
//   rename, fsync of the folder), written after each committed Transaction and when a writable
//   file has none yet. Plain writes (volumes, sensitivity) do not refresh it.
// - Rows that hold something their kind cannot be read as without loss (text 'abc' or 2^31 as an
//   int, NULL, a blob, an unknown kind) are kept in the file byte for byte, also through a
//   salvage, with one warning naming them; reads yield the default until the key is written.
// - Any other failure (an I/O error, a full disk, a lock, a read-only file or folder) leaves the
//   file where it is and untouched: its values are read without writing, one warning says that
//   changes will not be saved, and the run goes on from memory (`persistent()` is false).
// - A write that fails later logs one warning for the run of failures; the value stays in
//   memory so the game reads back what it wrote.
// - WAL journal with synchronous=FULL: a write that returned is on the disk and survives a
//   crashed process and a power loss (one fsync per write or transaction).
// - Parameters are always bound; keys and values are stored byte for byte.
// - A NaN float is stored by SQLite as NULL, which the next run reads as unreadable.
