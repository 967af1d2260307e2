/*
 * Keeps preferences in memory maps, which answer all reads, and writes changes through to a SQLite
 * file. On opening, the file takes one of three ways: it is used as it is, salvaged into a fresh
 * file when damaged, or left alone and read when it cannot be written. In the last case, or when
 * no fresh file can be made, there is no open database and changes live in memory for the run. One
 * mutex guards the maps and the connection. A Transaction queues its values and hands them to the
 * maps at commit, after which the backup is renewed if the commit reached the disk.
 */
#include "host/platform/PreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/platform/PreferencesSalvage.h"
#include "host/platform/PreferencesSql.h"
#include "host/platform/Trace.h"

namespace host {
namespace fs = std::filesystem;

namespace {

using prefs_sql::bindText;
using prefs_sql::columnText;

constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

struct Failure {
    int code = SQLITE_OK;
    std::string message;
    bool damaged = false;  // the bytes are wrong (not a database, corrupt, not our table), not the disk
};

// Only a file SQLite cannot read as a database is damage; I/O errors, a full disk, locks and
// read-only files or folders are conditions of the machine and leave the file alone.
bool isDamage(const Failure& failure) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = failure.code & 0xff;
    return failure.damaged || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Appends to the whole file name instead of replacing the extension, so "prefs.db" with "-wal"
// gives "prefs.db-wal", the name SQLite itself uses.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames file (and its -wal/-journal companions) out of the way; returns the new name.
std::optional<fs::path> setAside(const fs::path& file, std::string& error) {
    const std::string stem = ".damaged-" + timestamp();
    fs::path aside = withSuffix(file, stem);
    std::error_code ec;
    // The timestamp only resolves seconds, so a second file set aside within the same second gets
    // "-1", the next "-2"; rename would otherwise replace the earlier one.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = withSuffix(file, stem + "-" + std::to_string(n));
    // The main file goes first: if this fails, the companions have not been touched and still
    // match it.
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A stale WAL would otherwise be replayed into the fresh file.
    for (const char* companion : {"-wal", "-journal"}) {
        std::error_code ignored;
        // The companion takes the new main name plus its own suffix, so SQLite still pairs the two
        // when the set-aside file is opened.
        if (fs::exists(withSuffix(file, companion), ignored))
            fs::rename(withSuffix(file, companion), withSuffix(aside, companion), ignored);
    }
    std::error_code ignored;
    // The -shm file is only an index that SQLite rebuilds from the WAL, so it is dropped instead
    // of kept.
    fs::remove(withSuffix(file, "-shm"), ignored);
    return aside;
}

// Also flushes a directory when flags hold O_DIRECTORY, which is how a rename inside it is made
// durable.
bool fsyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Salvaged rows first; the backup adds only the keys the salvage lost.
std::vector<PreferencesRow> merge(std::vector<PreferencesRow> salvaged, const std::vector<PreferencesRow>& backup,
                                  int& fromBackup) {
    std::set<std::string> keys;
    for (const auto& row : salvaged) keys.insert(row.key);
    fromBackup = 0;
    for (const auto& row : backup) {
        // Inserting while testing also drops keys repeated within the backup. With a and b
        // salvaged and b and c in the backup, the result is a, b, c and fromBackup is 1.
        if (!keys.insert(row.key).second) continue;
        salvaged.push_back(row);
        ++fromBackup;
    }
    return salvaged;
}

}  // namespace

// The open SQLite file with its prepared statements.
class PreferencesStore::Database final {
public:
    // Opens or creates the file for writing, checks it and reads every row; null on failure.
    // A file SQLite could open only for reading counts as a failure (SQLITE_READONLY).
    static std::unique_ptr<Database> open(const fs::path& file, Rows& rows, Failure& failure) {
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        // Owned from the start, so each failing path below closes the handle through the
        // destructor.
        std::unique_ptr<Database> db(new Database);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // The chain stops at the first failing step, and failure keeps that step's code and
        // message for the caller's choice between damage and an unwritable file.
        if (db->check(sqlite3_open_v2(file.c_str(), &db->db_, flags, nullptr), failure) && db->prepareSchema(failure) &&
            db->load(rows, failure)) {
            // SQLite may fall back to a read-only connection when the file is write-protected,
            // even though READWRITE was asked for, so success alone does not prove that writes
            // will work.
            if (sqlite3_db_readonly(db->db_, "main") != 1) return db;
            failure = {SQLITE_READONLY, "the file is read-only"};
        }
        rows.clear();
        return nullptr;
    }

    // Reads every row without writing anything, not even a journal. True when rows were read.
    static bool readOnly(const fs::path& file, Rows& rows, Failure& failure) {
        if (readWith(file.string(), SQLITE_OPEN_READONLY, rows, failure)) return true;
        // A folder that cannot hold the WAL index: read the main file as it stands. Safe only
        // when no WAL file holds commits the main file lacks.
        std::error_code ec;
        const auto wal = withSuffix(file, "-wal");
        // An empty WAL holds no commits and does not block the fallback. When this returns false,
        // failure still describes the first attempt.
        if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) return false;
        return readWith(prefs_sql::immutableUri(file.string()), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rows, failure);
    }

    ~Database() {
        // Statements are finalized before their connection is closed; both calls accept the null
        // pointers left by an open that stopped early.
        sqlite3_finalize(upsert_);
        sqlite3_finalize(delete_);
        sqlite3_close_v2(db_);
    }

    // The bindings point into row, which must live until run has stepped the statement and cleared
    // them.
    bool upsert(const PreferencesRow& row, Failure& failure) {
        prefs_sql::bindRow(upsert_, row);
        return run(upsert_, failure);
    }

    bool erase(std::string_view key, Failure& failure) {
        bindText(delete_, 1, key);
        return run(delete_, failure);
    }

    bool exec(const char* sql, Failure& failure) {
        return check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), failure);
    }

    bool exec(std::string_view sql, std::initializer_list<Transaction::Param> params, Failure& failure) {
        sqlite3_stmt* stmt = nullptr;
        if (!check(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr), failure))
            return false;
        // SQLite numbers parameters from 1, so the first entry of params fills ?1.
        int index = 1;
        for (const auto& param : params) {
            if (const auto* i = std::get_if<std::int64_t>(&param))
                sqlite3_bind_int64(stmt, index, *i);
            else if (const auto* d = std::get_if<double>(&param))
                sqlite3_bind_double(stmt, index, *d);
            else if (const auto* s = std::get_if<std::string_view>(&param))
                bindText(stmt, index, *s);
            else
                sqlite3_bind_null(stmt, index);
            ++index;
        }
        int rc;
        // Result rows are discarded, but stepping on to the end is needed for the statement to
        // finish its work.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
        return check(rc, failure);
    }

    // A consistent copy of the committed file at `target`, which must not exist.
    bool copyTo(const fs::path& target, Failure& failure) {
        sqlite3_stmt* stmt = nullptr;
        if (!check(sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr), failure)) return false;
        // A named string, because bindText does not copy and the bytes must still exist when the
        // statement is stepped.
        const std::string name = target.string();
        bindText(stmt, 1, name);
        const bool ok = check(sqlite3_step(stmt), failure);
        sqlite3_finalize(stmt);
        return ok;
    }

private:
    Database() = default;

    // Uses a connection that closes on return and skips prepareSchema, which would change the
    // journal mode and create the table. On failure rows comes back empty, without the part read
    // before the error.
    static bool readWith(const std::string& name, int flags, Rows& rows, Failure& failure) {
        Database db;
        rows.clear();
        if (db.check(sqlite3_open_v2(name.c_str(), &db.db_, flags | SQLITE_OPEN_NOMUTEX, nullptr), failure) &&
            db.load(rows, failure))
            return true;
        rows.clear();
        return false;
    }

    // Leaves failure untouched on success. The message is copied at once because the next call on
    // the connection may overwrite SQLite's own buffer; without a handle the text comes from the
    // code alone.
    bool check(int rc, Failure& failure) {
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        failure.code = rc;
        failure.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }

    bool prepareSchema(Failure& failure) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        // FULL: a write that returned is on the disk, so money survives a power loss too.
        if (!exec("PRAGMA journal_mode=WAL", failure) || !exec("PRAGMA synchronous=FULL", failure)) return false;
        // The check runs before the table is created, so a file that fails it is not given a new
        // table.
        if (!quickCheck(failure) || !exec(prefs_sql::kCreateTable, failure)) return false;
        // Preparing the statements also tests the columns: CREATE TABLE IF NOT EXISTS accepts an
        // existing prefs table of another shape, and the upsert then fails to compile with
        // SQLITE_ERROR.
        const bool prepared = check(sqlite3_prepare_v2(db_, prefs_sql::kUpsert, -1, &upsert_, nullptr), failure) &&
                              check(sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr), failure);
        // A readable database whose prefs table is not ours.
        if (!prepared) failure.damaged = (failure.code & 0xff) == SQLITE_ERROR;
        return prepared;
    }

    bool quickCheck(Failure& failure) {
        sqlite3_stmt* stmt = nullptr;
        bool ok = check(sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr), failure) &&
                  check(sqlite3_step(stmt), failure);
        if (ok && columnText(stmt, 0) != "ok") {
            // The first finding, on one line.
            std::string finding = columnText(stmt, 0);
            std::replace(finding.begin(), finding.end(), '\n', ' ');
            failure = {SQLITE_CORRUPT, "integrity check: " + finding.substr(0, 160)};
            ok = false;
        }
        sqlite3_finalize(stmt);
        return ok;
    }

    // Appends rows as they are read, so an error midway leaves a partial list, which open and
    // readWith clear.
    bool load(Rows& rows, Failure& failure) {
        sqlite3_stmt* stmt = nullptr;
        if (!check(sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr), failure)) {
            // A readable database whose prefs table is not ours.
            failure.damaged = (failure.code & 0xff) == SQLITE_ERROR;
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows.push_back(prefs_sql::readRow(stmt, 0));
        sqlite3_finalize(stmt);
        return check(rc, failure);
    }

    // Resetting makes the statement usable again after success or failure, and clearing the
    // bindings drops the pointers into the caller's strings. The error is recorded first, while it
    // still belongs to the step.
    bool run(sqlite3_stmt* stmt, Failure& failure) {
        const bool ok = check(sqlite3_step(stmt), failure);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    }

    sqlite3* db_ = nullptr;
    // Prepared by prepareSchema; both statements stay null on the connections readWith makes,
    // which must not call upsert or erase.
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

// Opens no file, so the store works from memory and persistent() is false.
PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(fs::path file) : file_(std::move(file)) { openFile(); }

PreferencesStore::~PreferencesStore() = default;

void PreferencesStore::openFile() {
    Failure failure;
    Rows rows;
    db_ = Database::open(file_, rows, failure);
    if (db_) {
        // take and writeBackup expect mutex_ to be held and do not lock it themselves.
        std::lock_guard lock(mutex_);
        take(rows);
        std::error_code ec;
        // Opening creates a backup only when there is none; later ones come from durable
        // Transaction commits, not from single writes.
        if (!fs::exists(backupFile(), ec)) writeBackup();
        return;
    }
    if (isDamage(failure))
        openDamaged(failure.message);
    else
        keepUnwritable(failure.message);
}

void PreferencesStore::openDamaged(const std::string& reason) {
    const std::string path = file_.string();
    // Both files are read before setAside renames the damaged one, since the salvage looks for it
    // under its present name.
    PreferencesSalvage::Result salvaged = PreferencesSalvage::read(file_);
    PreferencesSalvage::Result backup;
    std::error_code ec;
    // A complete salvage is newer than any backup; the backup would only bring back deleted keys.
    if (!salvaged.complete && fs::exists(backupFile(), ec)) backup = PreferencesSalvage::read(backupFile());
    report_.salvagedRows = static_cast<int>(salvaged.rows.size());
    const Rows rows = merge(std::move(salvaged.rows), backup.rows, report_.backupRows);
    using R = Recovery;
    // A complete salvage counts as Salvaged even with no rows. Otherwise the counts decide: 0
    // salvaged and 2 from the backup is FromBackup, 3 and 2 is WithBackup, 3 and 0 is
    // SalvagedInPart, 0 and 0 is Lost.
    report_.recovery = salvaged.complete           ? R::Salvaged
                       : report_.salvagedRows == 0 ? (report_.backupRows > 0 ? R::FromBackup : R::Lost)
                       : report_.backupRows > 0    ? R::WithBackup
                                                   : R::SalvagedInPart;
    const std::string recovered =
        fmt::format("{} values read from it{}, {} taken from the backup", report_.salvagedRows,
                    salvaged.complete ? " (all of them)" : "", report_.backupRows);

    std::string renameError;
    const auto aside = setAside(file_, renameError);
    std::lock_guard lock(mutex_);
    // Memory is filled before the rename result is looked at, so the recovered values serve this
    // run even if no new file can be made.
    take(rows);
    // With the damaged file still in place nothing is opened or written over it; db_ stays null.
    if (!aside) {
        log::warning(
            "preferences file {} is damaged ({}) and could not be set aside ({}); {}; "
            "changes will not be saved this run",
            path, reason, renameError, recovered);
        return;
    }
    Failure fresh;
    Rows none;
    db_ = Database::open(file_, none, fresh);
    // All rows go in as one transaction, so the new file holds either the full set or none of it.
    // After a failure the remaining steps are skipped and fresh keeps the first error.
    bool written = db_ && db_->exec("BEGIN IMMEDIATE", fresh);
    // The rows themselves are written, not values_, so those whose value cannot be read also reach
    // the new file as stored.
    for (const auto& row : rows) written = written && db_->upsert(row, fresh);
    written = written && db_->exec("COMMIT", fresh);
    if (written) {
        log::warning("preferences file {} is damaged ({}); set aside as {}; {}", path, reason, aside->string(),
                     recovered);
        std::error_code missing;
        // An existing backup stays as it is here; the next durable Transaction replaces it.
        if (!fs::exists(backupFile(), missing)) writeBackup();
        return;
    }
    // Closing the connection abandons an unfinished transaction, and a null db_ turns later writes
    // into memory-only ones.
    db_.reset();
    log::warning(
        "preferences file {} is damaged ({}); set aside as {}; {}; a new file could not be made ({}), "
        "and changes will not be saved this run",
        path, reason, aside->string(), recovered, fresh.message);
}

// db_ stays null on both paths, so whatever values could be read are served but later changes are
// not saved.
void PreferencesStore::keepUnwritable(const std::string& reason) {
    const std::string path = file_.string();
    std::error_code ec;
    Failure readFailure;
    Rows rows;
    std::lock_guard lock(mutex_);
    // A missing file, a folder or another special file is not tried as a database, and defaults
    // are used.
    if (fs::is_regular_file(file_, ec) && Database::readOnly(file_, rows, readFailure)) {
        log::warning(
            "preferences file {} cannot be written ({}); left as it is, its {} values are used, "
            "and changes will not be saved this run",
            path, reason, rows.size());
        take(rows);
        return;
    }
    log::warning(
        "preferences file {} could not be opened ({}); left as it is, defaults are used, "
        "and changes will not be saved this run",
        path, reason);
}

// Replaces the maps with rows; the caller holds mutex_. A row whose value cannot be read goes to
// unreadable_ with its description, so getters give the default while the stored row stays until
// the key is written or deleted.
void PreferencesStore::take(const Rows& rows) {
    values_.clear();
    unreadable_.clear();
    std::string named;
    for (const auto& row : rows) {
        if (auto value = row.value()) {
            values_.insert_or_assign(row.key, std::move(*value));
            continue;
        }
        unreadable_.insert_or_assign(row.key, row.describe());
        report_.unreadableKeys.push_back(row.key);
        named += fmt::format("{}\"{}\" ({})", named.empty() ? "" : ", ", row.key, row.describe());
    }
    if (named.empty()) return;
    const std::size_t count = unreadable_.size();
    log::warning("preferences file {}: {} that cannot be read kept as stored (defaults used this run): {}",
                 file_.string(), count == 1 ? std::string("1 value") : fmt::format("{} values", count), named);
}

// Returns a copy, so the result stays valid after the lock is released and another thread changes
// the key.
std::optional<PreferencesStore::Value> PreferencesStore::find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// An empty result means the key is missing, its row is unreadable, or the value cannot become an
// int without loss. The float and string lookups follow the same rule.
std::optional<int> PreferencesStore::findInt(std::string_view key) const {
    const auto value = find(key);
    return value ? asInt(*value) : std::nullopt;
}

std::optional<float> PreferencesStore::findFloat(std::string_view key) const {
    const auto value = find(key);
    return value ? asFloat(*value) : std::nullopt;
}

std::optional<std::string> PreferencesStore::findString(std::string_view key) const {
    const auto value = find(key);
    return value ? asString(*value) : std::nullopt;
}

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
    return findInt(key).value_or(defaultValue);
}

float PreferencesStore::getFloat(std::string_view key, float defaultValue) const {
    return findFloat(key).value_or(defaultValue);
}

std::string PreferencesStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto value = findString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

namespace {

// A float goes through its shortest text before it becomes a double: 0.1f is traced as 0.1,
// whereas widening it directly would show 0.10000000149011612.
void tracePref(std::string_view key, const PreferencesValue& value) {
    if (!trace::enabled()) return;
    nlohmann::json v;
    if (const int* i = std::get_if<int>(&value))
        v = *i;
    else if (const float* f = std::get_if<float>(&value))
        v = std::stod(fmt::format("{}", *f));
    else
        v = std::get<std::string>(value);
    trace::emit("pref", {{"key", std::string(key)}, {"value", std::move(v)}});
}

}  // namespace

void PreferencesStore::setInt(std::string_view key, int value) { write(key, value); }

void PreferencesStore::setFloat(std::string_view key, float value) { write(key, value); }

void PreferencesStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

// An unreadable row counts as present, so this can be true while the getters return their default.
bool PreferencesStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end() || unreadable_.find(key) != unreadable_.end();
}

bool PreferencesStore::unreadable(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return unreadable_.find(key) != unreadable_.end();
}

// The key leaves both maps before the database is tried, so this run no longer sees it even if the
// delete fails, which noteWrite then reports.
void PreferencesStore::deleteKey(std::string_view key) {
    trace::emit("pref", {{"key", std::string(key)}, {"value", nullptr}});
    std::lock_guard lock(mutex_);
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    if (!db_) return;
    Failure failure;
    noteWrite(db_->erase(key, failure), "delete", key, failure.message);
}

bool PreferencesStore::persistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

const fs::path& PreferencesStore::file() const { return file_; }

// Empty for a store without a file, where appending the suffix would otherwise name a stray
// ".backup" in the working directory.
fs::path PreferencesStore::backupFile() const { return file_.empty() ? fs::path() : withSuffix(file_, ".backup"); }

// Warns only at the start of a run of failures: fail, fail, success, fail gives two warnings. The
// caller holds mutex_, which guards writeFailing_.
void PreferencesStore::noteWrite(bool ok, std::string_view action, std::string_view key, const std::string& error) {
    if (!ok && !writeFailing_)
        log::warning("preferences: could not {} \"{}\" in {} ({}); memory holds the change for this run", action, key,
                     file_.string(), error);
    writeFailing_ = !ok;
}

// Dropping the key from unreadable_ keeps it from being in both maps, so a new value ends its
// unreadable state. The caller holds mutex_.
void PreferencesStore::remember(std::string_view key, Value value) {
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    if (const auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void PreferencesStore::write(std::string_view key, Value value) {
    tracePref(key, value);
    std::lock_guard lock(mutex_);
    Failure failure;
    // No database counts as success, so a memory-only store does not warn on each write. The
    // message is passed by reference, so noteWrite sees what upsert put there whatever the order
    // of evaluation.
    noteWrite(!db_ || db_->upsert(PreferencesRow::of(std::string(key), value), failure), "store", key, failure.message);
    // Runs whether or not the upsert worked, and comes last because it moves value away.
    remember(key, std::move(value));
}

// Builds the copy under a temporary name and renames it over the old backup only once it is
// complete and flushed, so a crash midway leaves the previous backup usable. Needs mutex_ held and
// no open transaction, since VACUUM cannot run inside one.
void PreferencesStore::writeBackup() {
    if (!db_) return;
    const fs::path backup = backupFile();
    const fs::path fresh = withSuffix(file_, ".backup-new");
    std::error_code ec;
    // VACUUM INTO refuses a target that already has content, such as a copy left by an interrupted
    // run.
    fs::remove(fresh, ec);
    Failure failure;
    bool ok = db_->copyTo(fresh, failure);
    // Flushed before the rename, so the backup's name does not come to point at data a power loss
    // could still take.
    if (ok && !fsyncPath(fresh, O_RDONLY)) failure.message = "could not flush it to the disk", ok = false;
    if (ok) {
        fs::rename(fresh, backup, ec);
        if (ec) failure.message = ec.message(), ok = false;
    }
    if (ok) {
        // The rename is durable only once its folder is flushed. A bare file name has no parent
        // path, so "." stands in for it.
        fsyncPath(backup.has_parent_path() ? backup.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY);
        return;
    }
    fs::remove(fresh, ec);
    log::warning("preferences: could not write the backup {} ({}); the previous one is kept", backup.string(),
                 failure.message);
}

PreferencesStore::Transaction::Transaction(PreferencesStore& store) : store_(store) {
    std::lock_guard lock(store_.mutex_);
    if (!store_.db_) return;
    Failure failure;
    // IMMEDIATE takes the write lock now, so a conflict with another connection shows here and not
    // at the first write. The mutex is held only for this call, not for the life of the
    // transaction.
    begun_ = store_.db_->exec("BEGIN IMMEDIATE", failure);
    if (!begun_) error_ = failure.message;
}

// Leaving without commit rolls back what exec ran, and the queued writes are dropped without
// reaching the store's maps. After commit there is nothing to do, as it ends the transaction
// itself.
PreferencesStore::Transaction::~Transaction() {
    if (done_ || !begun_) return;
    std::lock_guard lock(store_.mutex_);
    Failure ignored;
    if (store_.db_) store_.db_->exec("ROLLBACK", ignored);
}

void PreferencesStore::Transaction::fail(const std::string& error) {
    // Keeps the first error, which is the cause; later ones tend to follow from it.
    if (error_.empty()) error_ = error;
}

// Only queued: neither the database nor the store's getters see the value until commit.
void PreferencesStore::Transaction::setInt(std::string_view key, int value) { writes_.emplace_back(key, value); }

void PreferencesStore::Transaction::setFloat(std::string_view key, float value) { writes_.emplace_back(key, value); }

void PreferencesStore::Transaction::setString(std::string_view key, std::string_view value) {
    writes_.emplace_back(key, std::string(value));
}

// Runs at once inside the open transaction, ahead of all queued writes. A failure is remembered,
// so further calls return false and commit rolls everything back.
bool PreferencesStore::Transaction::exec(std::string_view sql, std::initializer_list<Param> params) {
    std::lock_guard lock(store_.mutex_);
    if (!begun_ || !error_.empty() || !store_.db_) return false;
    Failure failure;
    if (store_.db_->exec(sql, params, failure)) return true;
    fail(failure.message);
    return false;
}

bool PreferencesStore::Transaction::commit() {
    if (done_) return false;
    // Set before any work, so a second commit returns false and the destructor does not roll back
    // again.
    done_ = true;
    for (const auto& [key, value] : writes_) tracePref(key, value);
    std::lock_guard lock(store_.mutex_);
    Failure failure;
    // Once false, it skips the remaining upserts and the COMMIT, which also keeps db_ from being
    // used when no transaction was begun.
    bool durable = begun_ && error_.empty();
    for (const auto& [key, value] : writes_)
        durable = durable && store_.db_->upsert(PreferencesRow::of(key, value), failure);
    durable = durable && store_.db_->exec("COMMIT", failure);
    if (!durable && error_.empty()) error_ = failure.message;
    // Needed after a failed COMMIT too, because SQLite can leave the transaction open, and the
    // next BEGIN would then fail.
    if (!durable && begun_) {
        Failure ignored;
        store_.db_->exec("ROLLBACK", ignored);
    }
    if (store_.db_) store_.noteWrite(durable, "store", writes_.empty() ? "" : writes_.front().first, error_);
    // Memory takes the queued values even when they were not saved, as single writes do; a false
    // result therefore means not durable, not ignored.
    for (auto& [key, value] : writes_) store_.remember(key, std::move(value));
    if (durable) store_.writeBackup();
    return durable;
}

}  // namespace host
