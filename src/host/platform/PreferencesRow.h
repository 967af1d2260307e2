#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace host {

using PreferencesValue = std::variant<int, float, std::string>;

// One row of the `prefs` table exactly as SQLite holds it, whatever another program or a damaged
// page put there, so a row the store cannot read is carried over byte for byte.
struct PreferencesRow {
    enum class Storage { Null, Integer, Real, Text, Blob };

    std::string key;
    std::string kind;  // "int", "float" or "string" for rows the store wrote
    Storage storage = Storage::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // Text or Blob

    static PreferencesRow of(std::string key, const PreferencesValue& value);

    // The value in its kind, converted only when nothing is lost; none otherwise.
    std::optional<PreferencesValue> value() const;
    // What the row holds, for a warning: "text 'abc'", "NULL", "integer 2147483648".
    std::string describe() const;
};

// `value` as an int, float or string when that loses nothing ('12345' or 12345.0 as 12345, 3 as 3.0).
std::optional<int> asInt(const PreferencesValue& value);
std::optional<float> asFloat(const PreferencesValue& value);
std::optional<std::string> asString(const PreferencesValue& value);

}  // namespace host
