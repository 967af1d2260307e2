#include "host/platform/PreferencesSalvage.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "host/platform/PreferencesSql.h"

namespace host {

namespace {

// Rows live in a table keyed by rowid, found through a separate index on key: a scan of the
// table stops at the first bad page, so the rows beyond it are looked up one rowid at a time.
constexpr sqlite3_int64 kProbesPastLastRowid = 256;
constexpr sqlite3_int64 kMostProbes = 1'000'000;

class Reader final {
public:
    explicit Reader(const std::string& name, int flags) {
        if (sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        // Malformed cells are refused instead of read as values; writable_schema lets a file
        // shorter than its header says open at all (a read-only connection writes nothing).
        sqlite3_exec(db_, "PRAGMA cell_size_check=ON; PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    }
    ~Reader() { sqlite3_close_v2(db_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Every row a plain scan reaches; false when the scan could not even start.
    bool scan(std::map<sqlite3_int64, PreferencesRow>& rows, bool& complete) {
        sqlite3_stmt* stmt = prepare("SELECT rowid, key, kind, value FROM prefs NOT INDEXED");
        if (!stmt) return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) keep(stmt, sqlite3_column_int64(stmt, 0), 1, rows);
        complete = rc == SQLITE_DONE;
        sqlite3_finalize(stmt);
        return true;
    }

    // Rowids the key index still knows, and the largest rowid, as far as they can be read.
    std::set<sqlite3_int64> knownRowids() {
        std::set<sqlite3_int64> ids;
        for (const char* sql : {"SELECT rowid FROM prefs ORDER BY key", "SELECT max(rowid) FROM prefs"}) {
            sqlite3_stmt* stmt = prepare(sql);
            if (!stmt) continue;
            while (sqlite3_step(stmt) == SQLITE_ROW) ids.insert(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
        }
        return ids;
    }

    void probe(sqlite3_int64 last, std::map<sqlite3_int64, PreferencesRow>& rows) {
        sqlite3_stmt* stmt = prepare("SELECT key, kind, value FROM prefs WHERE rowid = ?1");
        if (!stmt) return;
        for (sqlite3_int64 id = 1; id <= last; ++id) {
            if (rows.count(id)) continue;
            sqlite3_bind_int64(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW) keep(stmt, id, 0, rows);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }

private:
    // A cell of a damaged page can decode as a row with no key or kind, which the table forbids.
    static void keep(sqlite3_stmt* stmt, sqlite3_int64 id, int first, std::map<sqlite3_int64, PreferencesRow>& rows) {
        if (sqlite3_column_type(stmt, first) != SQLITE_TEXT || sqlite3_column_type(stmt, first + 1) != SQLITE_TEXT)
            return;
        rows.emplace(id, prefs_sql::readRow(stmt, first));
    }

    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        return stmt;
    }

    sqlite3* db_ = nullptr;
};

}  // namespace

PreferencesSalvage::Result PreferencesSalvage::read(const std::filesystem::path& file) {
    Result result;
    std::map<sqlite3_int64, PreferencesRow> rows;
    // The WAL may hold the latest commits, so it is read when it can be; otherwise the main file alone.
    Reader withWal(file.string(), 0);
    Reader mainOnly(prefs_sql::immutableUri(file.string()), SQLITE_OPEN_URI);
    Reader* reader = &withWal;
    if (!withWal.scan(rows, result.complete)) {
        reader = &mainOnly;
        if (!mainOnly.scan(rows, result.complete)) return result;
    }
    if (!result.complete) {
        const std::set<sqlite3_int64> known = reader->knownRowids();
        sqlite3_int64 last = known.empty() ? 0 : *known.rbegin();
        if (!rows.empty()) last = std::max(last, rows.rbegin()->first);
        reader->probe(std::min(last + kProbesPastLastRowid, kMostProbes), rows);
    }
    std::set<std::string> seen;
    for (auto& [id, row] : rows) {
        if (seen.insert(row.key).second) result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace host
