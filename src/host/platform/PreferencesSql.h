#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "host/platform/PreferencesRow.h"

// SQLite helpers shared by the preferences store and its salvage reader; not for other callers.
namespace host::prefs_sql {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text);
std::string columnText(sqlite3_stmt* stmt, int column);

// Binds key, kind and value of row at 1, 2 and 3, keeping the value's storage class.
void bindRow(sqlite3_stmt* stmt, const PreferencesRow& row);
// The row in columns first (key), first + 1 (kind) and first + 2 (value).
PreferencesRow readRow(sqlite3_stmt* stmt, int first);

// "file:<path>?immutable=1": reads the main file as it stands, taking no locks and no WAL.
std::string immutableUri(const std::string& path);

}  // namespace host::prefs_sql
