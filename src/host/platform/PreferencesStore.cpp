/*
 * Answers all reads from the map values_ and copies each change into SQLite while a Database is
 * open. Construction runs openFile(), which gets a writable Database, or sets a damaged file aside
 * and tries once more, or falls back to values read without writing. A null db_ afterwards means
 * memory only. The connection is opened without SQLite's own mutex, so the map and the prepared
 * statements rely on mutex_ to keep threads apart.
 */
#include "host/platform/PreferencesStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/platform/Trace.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite stores the integer, real or text as bound,
// without converting it; kind records which one was meant.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// Replaces kind along with value, so a key that changes from int to string still has one row.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

struct Failure {
    int code = SQLITE_OK;
    std::string message;
    bool damaged = false;  // the bytes are wrong (not a database, corrupt, not our table), not the disk
};

// Only a file SQLite cannot read as a database is damage; I/O errors, a full disk, locks and
// read-only files or folders are conditions of the machine and leave the file alone.
bool isDamage(const Failure& failure) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = failure.code & 0xff;
    return failure.damaged || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must outlive the
    // step. run() steps and clears the bindings before the caller's text can go away.
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length because fetching may convert the value, and the length
    // must describe the converted bytes. A NULL column gives an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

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
    // The stamp has a resolution of one second, and a rename would replace an existing file, so a
    // taken name gets -1, then -2 and so on.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = withSuffix(file, stem + "-" + std::to_string(n));
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A stale WAL would otherwise be replayed into the fresh file.
    for (const char* companion : {"-wal", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(withSuffix(file, companion), ignored))
            fs::rename(withSuffix(file, companion), withSuffix(aside, companion), ignored);
    }
    std::error_code ignored;
    // The -shm file is only an index that SQLite rebuilds from the WAL, so it is dropped rather
    // than kept.
    fs::remove(withSuffix(file, "-shm"), ignored);
    return aside;
}

}  // namespace

// The open SQLite file with its prepared statements.
class PreferencesStore::Database final {
public:
    using Values = std::map<std::string, Value, std::less<>>;

    // Opens or creates the file for writing, checks it and reads every value; null on failure.
    // A file SQLite could open only for reading counts as a failure (SQLITE_READONLY).
    static std::unique_ptr<Database> open(const fs::path& file, Values& values, Failure& failure) {
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        // Owned before opening, because SQLite usually hands back a handle even when the open
        // fails, and the destructor must close it.
        std::unique_ptr<Database> db(new Database);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // The order matters: the schema step creates the table that load() selects from. The chain
        // stops at the first failing step, so failure describes that step.
        if (db->check(sqlite3_open_v2(file.c_str(), &db->db_, flags, nullptr), failure) && db->prepareSchema(failure) &&
            db->load(values, failure)) {
            // SQLite can fall back to a read-only connection without an error, and CREATE TABLE IF
            // NOT EXISTS writes nothing when the table is there, so this has to be asked
            // explicitly.
            if (sqlite3_db_readonly(db->db_, "main") != 1) return db;
            failure = {SQLITE_READONLY, "the file is read-only"};
        }
        values.clear();
        return nullptr;
    }

    // Reads every value without writing anything, not even a journal. True when values were read.
    static bool readOnly(const fs::path& file, Values& values, Failure& failure) {
        if (readWith(fs::path(file), SQLITE_OPEN_READONLY, values, failure)) return true;
        // A folder that cannot hold the WAL index: read the main file as it stands. Safe only
        // when no WAL file holds commits the main file lacks.
        std::error_code ec;
        const auto wal = withSuffix(file, "-wal");
        // If the size cannot be read, file_size returns the largest possible value, so that WAL
        // counts as holding commits too.
        if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) return false;
        // immutable=1 makes SQLite skip locking and the WAL, so it needs no companion files in the
        // folder.
        return readWith(fs::path("file:" + uriEscape(file.string()) + "?immutable=1"),
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values, failure);
    }

    ~Database() {
        // Finalizing or closing null does nothing, so this also cleans up a connection that failed
        // halfway. Statements go before the connection they belong to.
        sqlite3_finalize(upsert_);
        sqlite3_finalize(delete_);
        sqlite3_close_v2(db_);
    }

    // The kind names written here must match those readValue() accepts, or the value is skipped at
    // the next start.
    bool upsert(std::string_view key, const Value& value, Failure& failure) {
        bindText(upsert_, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            bindText(upsert_, 2, "int");
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            bindText(upsert_, 2, "float");
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            bindText(upsert_, 2, "string");
            bindText(upsert_, 3, std::get<std::string>(value));
        }
        return run(upsert_, failure);
    }

    bool erase(std::string_view key, Failure& failure) {
        bindText(delete_, 1, key);
        return run(delete_, failure);
    }

private:
    Database() = default;

    static bool readWith(const fs::path& name, int flags, Values& values, Failure& failure) {
        Database db;
        values.clear();
        if (db.check(sqlite3_open_v2(name.c_str(), &db.db_, flags | SQLITE_OPEN_NOMUTEX, nullptr), failure) &&
            db.load(values, failure))
            return true;
        values.clear();
        return false;
    }

    static std::string uriEscape(const std::string& path) {
        std::string out;
        for (const char c : path) {
            // The percent sign is escaped as well, since SQLite decodes such sequences in a URI:
            // a?b%.db becomes a%3Fb%25.db.
            if (c == '%' || c == '?' || c == '#')
                out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                out += c;
        }
        return out;
    }

    bool check(int rc, Failure& failure) {
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        failure.code = rc;
        // Without a handle there is no connection to ask, so the general text for the code is
        // used.
        failure.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }

    bool exec(const char* sql, Failure& failure) {
        return check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), failure);
    }

    bool prepareSchema(Failure& failure) {
        sqlite3_extended_result_codes(db_, 1);
        // Waits up to two seconds for another connection's lock before a call fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        // FULL: a write that returned is on the disk, so money survives a power loss too.
        if (!exec("PRAGMA journal_mode=WAL", failure) || !exec("PRAGMA synchronous=FULL", failure)) return false;
        // The check comes first so that no table is added to a corrupt file. An existing prefs
        // table of another shape passes CREATE TABLE and is noticed when the statements below are
        // prepared.
        if (!quickCheck(failure) || !exec(kCreateTable, failure)) return false;
        const bool prepared = check(sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr), failure) &&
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
            // The step itself succeeded, so the code is set here; it makes isDamage() treat the
            // file as damaged.
            failure = {SQLITE_CORRUPT, "integrity check: " + columnText(stmt, 0)};
            ok = false;
        }
        sqlite3_finalize(stmt);
        return ok;
    }

    bool load(Values& values, Failure& failure) {
        sqlite3_stmt* stmt = nullptr;
        if (!check(sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr), failure)) {
            // A readable database whose prefs table is not ours.
            failure.damaged = (failure.code & 0xff) == SQLITE_ERROR;
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (auto value = readValue(stmt)) values.insert_or_assign(columnText(stmt, 0), std::move(*value));
        }
        sqlite3_finalize(stmt);
        // The loop ends with SQLITE_DONE or an error. An error partway fails the whole load, and
        // the callers then clear the rows already read.
        return check(rc, failure);
    }

    // Rows that do not hold what their kind says are skipped: reading them yields the default.
    static std::optional<Value> readValue(sqlite3_stmt* stmt) {
        const std::string kind = columnText(stmt, 1);
        const int type = sqlite3_column_type(stmt, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // SQLite integers have 64 bits; 3000000000 does not fit an int and is skipped rather
            // than wrapped.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
            return Value(static_cast<int>(v));
        }
        // A float stored as the whole number 2 comes back as an integer and is still accepted.
        if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
            return Value(static_cast<float>(sqlite3_column_double(stmt, 2)));
        if (kind == "string" && type == SQLITE_TEXT) return Value(columnText(stmt, 2));
        return std::nullopt;
    }

    bool run(sqlite3_stmt* stmt, Failure& failure) {
        const bool ok = check(sqlite3_step(stmt), failure);
        // Done after a failed step too, so the statement can be used again. Clearing the bindings
        // drops the pointers into the caller's text.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(fs::path file) : file_(std::move(file)) { openFile(); }

// Defined here because destroying db_ needs the complete Database type.
PreferencesStore::~PreferencesStore() = default;

void PreferencesStore::openFile() {
    Failure failure;
    db_ = Database::open(file_, values_, failure);
    if (db_) return;
    const std::string path = file_.string();
    if (!isDamage(failure)) {
        keepUnwritable(failure.message);
        return;
    }
    std::string renameError;
    // The failed open has already closed its connection, so the file is renamed with no handle of
    // this store on it.
    const auto aside = setAside(file_, renameError);
    if (!aside) {
        log::warning(
            "preferences file {} is damaged ({}) and could not be set aside ({}); "
            "using defaults, and changes will not be saved this run",
            path, failure.message, renameError);
        return;
    }
    Failure fresh;
    db_ = Database::open(file_, values_, fresh);
    if (db_)
        log::warning("preferences file {} is damaged ({}); set aside as {}, starting with defaults", path,
                     failure.message, aside->string());
    else
        log::warning(
            "preferences file {} is damaged ({}); set aside as {}, and a new one could not be "
            "made ({}); using defaults, and changes will not be saved this run",
            path, failure.message, aside->string(), fresh.message);
}

void PreferencesStore::keepUnwritable(const std::string& reason) {
    const std::string path = file_.string();
    std::error_code ec;
    Failure readFailure;
    // A missing file or a folder is not tried at all. When reading fails, values_ is left empty
    // and every getter returns its default.
    if (fs::is_regular_file(file_, ec) && Database::readOnly(file_, values_, readFailure)) {
        log::warning(
            "preferences file {} cannot be written ({}); left as it is, its {} values are used, "
            "and changes will not be saved this run",
            path, reason, values_.size());
        return;
    }
    log::warning(
        "preferences file {} could not be opened ({}); left as it is, defaults are used, "
        "and changes will not be saved this run",
        path, reason);
}

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // get_if gives null for another type, so a key holding the float 2.5 reads here as the
    // default.
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferencesStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferencesStore::setInt(std::string_view key, int value) {
    // write() releases mutex_ before the event is emitted, so a sink may read this store without
    // deadlocking.
    write(key, value);
    trace::emit("pref", {{"key", std::string(key)}, {"value", value}});
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    write(key, value);
    // Goes through the shortest decimal form, so 0.1f is traced as 0.1 and not as
    // 0.10000000149011612.
    trace::emit("pref", {{"key", std::string(key)}, {"value", std::stod(fmt::format("{}", value))}});
}

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
    trace::emit("pref", {{"key", std::string(key)}, {"value", std::string(value)}});
}

bool PreferencesStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferencesStore::deleteKey(std::string_view key) {
    trace::emit("pref", {{"key", std::string(key)}, {"value", nullptr}});
    std::lock_guard lock(mutex_);
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // The row is deleted even if the map lacked the key, because load() may have skipped a row
    // that did not match its kind.
    if (!db_) return;
    Failure failure;
    noteWrite(db_->erase(key, failure), "delete", key, failure.message);
}

bool PreferencesStore::persistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

const fs::path& PreferencesStore::file() const { return file_; }

void PreferencesStore::noteWrite(bool ok, std::string_view action, std::string_view key, const std::string& error) {
    if (!ok && !writeFailing_)
        log::warning("preferences: could not {} \"{}\" in {} ({}); memory holds the change for this run", action, key,
                     file_.string(), error);
    // A success ends the run of failures: fail, fail, succeed, fail gives two warnings.
    writeFailing_ = !ok;
}

void PreferencesStore::write(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    Failure failure;
    // Must come before the value is moved into the map, or an empty string could be stored. With
    // no database the write counts as a success, so nothing is logged.
    noteWrite(!db_ || db_->upsert(key, value, failure), "store", key, failure.message);
    if (const auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

}  // namespace host
