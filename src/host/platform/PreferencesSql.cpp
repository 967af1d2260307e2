/*
 * Moves rows between SQLite statements and PreferencesRow, keeping each value in the storage class
 * it came with, so that reading a row and binding it again changes nothing in the value. Bound
 * text and blobs are not copied: the caller keeps the row alive until the statement has been
 * stepped and its bindings are cleared or replaced.
 */
#include "host/platform/PreferencesSql.h"

#include <fmt/format.h>

namespace host::prefs_sql {

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, because sqlite3_column_text may convert the cell and
    // the byte count must describe the converted form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

void bindRow(sqlite3_stmt* stmt, const PreferencesRow& row) {
    using Storage = PreferencesRow::Storage;
    bindText(stmt, 1, row.key);
    bindText(stmt, 2, row.kind);
    switch (row.storage) {
        case Storage::Null:
            sqlite3_bind_null(stmt, 3);
            break;
        case Storage::Integer:
            sqlite3_bind_int64(stmt, 3, row.integer);
            break;
        case Storage::Real:
            sqlite3_bind_double(stmt, 3, row.real);
            break;
        case Storage::Text:
            bindText(stmt, 3, row.bytes);
            break;
        case Storage::Blob:
            sqlite3_bind_blob(stmt, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
            break;
    }
}

PreferencesRow readRow(sqlite3_stmt* stmt, int first) {
    using Storage = PreferencesRow::Storage;
    PreferencesRow row;
    row.key = columnText(stmt, first);
    row.kind = columnText(stmt, first + 1);
    const int value = first + 2;
    // The type is asked before any read of this column, since a converting read would leave the
    // reported type undefined.
    switch (sqlite3_column_type(stmt, value)) {
        case SQLITE_INTEGER:
            row.storage = Storage::Integer;
            row.integer = sqlite3_column_int64(stmt, value);
            break;
        case SQLITE_FLOAT:
            row.storage = Storage::Real;
            row.real = sqlite3_column_double(stmt, value);
            break;
        case SQLITE_TEXT:
            row.storage = Storage::Text;
            row.bytes = columnText(stmt, value);
            break;
        case SQLITE_BLOB: {
            row.storage = Storage::Blob;
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, value));
            // SQLite returns a null pointer for a zero-length blob; the row then stays a Blob with
            // empty bytes.
            if (data) row.bytes.assign(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt, value)));
            break;
        }
        default:
            row.storage = Storage::Null;
    }
    return row;
}

std::string immutableUri(const std::string& path) {
    std::string out = "file:";
    for (const char c : path) {
        // These characters have a meaning in a URI, so a path "a#b" becomes
        // "file:a%23b?immutable=1"; left bare, '#' would cut the name short.
        if (c == '%' || c == '?' || c == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out + "?immutable=1";
}

}  // namespace host::prefs_sql
