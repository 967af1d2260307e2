/*
 * Translates preference values into typed storage rows and back, and converts a value to another
 * type on request. A row's kind names the type it was written as, while its storage says which
 * field holds the data, and the two may disagree when a row is read. Reading and the as-functions
 * share the intOf and floatOf overloads, which give nullopt for a number they refuse. Describing a
 * row words such a mismatch for a message.
 */
#include "host/platform/PreferencesRow.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace host {

namespace {

std::optional<int> intOf(double v) {
    // Fractions are refused, not rounded: 2.0 gives 2, 2.5 gives nothing.
    if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
    // Must come before the cast, since converting an out-of-range double to int is undefined.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> intOf(std::int64_t v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> floatOf(double v) {
    // Infinity passes and stays infinite, but a finite value too large for float, such as 1e39, is
    // refused. Lost precision is accepted.
    if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<float> floatOf(std::int64_t v) {
    const auto f = static_cast<float>(v);
    // The round trip exposes rounding: 16777217 becomes 16777216 as a float and is refused, while
    // 16777218 survives.
    if (static_cast<double>(f) != static_cast<double>(v)) return std::nullopt;  // beyond 2^24 with low bits
    return f;
}

// The whole text as one number, nothing before or after it.
template <class T>
std::optional<T> parse(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, v);
    // Requiring the parse to stop at the end rejects "12abc"; from_chars itself takes no leading
    // space or plus sign.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return v;
}

std::optional<int> intOf(const std::string& text) {
    if (const auto whole = parse<std::int64_t>(text)) return intOf(*whole);
    // Reached when the integer parse fails, so "1e3" gives 1000 and "3.0" gives 3.
    if (const auto real = parse<double>(text)) return intOf(*real);
    return std::nullopt;
}

std::optional<float> floatOf(const std::string& text) {
    const auto real = parse<double>(text);
    // from_chars also reads "inf" and "nan", so text is held to finite numbers here, although
    // floatOf(double) lets infinity through.
    if (!real || !std::isfinite(*real)) return std::nullopt;
    return floatOf(*real);
}

}  // namespace

PreferencesRow PreferencesRow::of(std::string key, const PreferencesValue& value) {
    PreferencesRow row;
    row.key = std::move(key);
    if (const int* i = std::get_if<int>(&value)) {
        row.kind = "int";
        row.storage = Storage::Integer;
        row.integer = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        row.kind = "float";
        // SQLite keeps NaN as NULL.
        row.storage = std::isnan(*f) ? Storage::Null : Storage::Real;
        row.real = static_cast<double>(*f);
    } else {
        row.kind = "string";
        row.storage = Storage::Text;
        row.bytes = std::get<std::string>(value);
    }
    return row;
}

// Kind picks the result type and storage the conversion, so an int row holding the text "42" still
// yields 42. Null, blobs and unknown kinds yield nothing, hence a NaN float does not survive a
// round trip.
std::optional<PreferencesValue> PreferencesRow::value() const {
    const auto wrap = [](const auto& v) -> std::optional<PreferencesValue> {
        if (!v) return std::nullopt;
        return PreferencesValue(*v);
    };
    if (kind == "int") {
        if (storage == Storage::Integer) return wrap(intOf(integer));
        if (storage == Storage::Real) return wrap(intOf(real));
        if (storage == Storage::Text) return wrap(intOf(bytes));
    } else if (kind == "float") {
        if (storage == Storage::Real) return wrap(floatOf(real));
        if (storage == Storage::Integer) return wrap(floatOf(integer));
        if (storage == Storage::Text) return wrap(floatOf(bytes));
    } else if (kind == "string") {
        if (storage == Storage::Text) return PreferencesValue(bytes);
        if (storage == Storage::Integer) return PreferencesValue(std::to_string(integer));
    }
    return std::nullopt;
}

std::string PreferencesRow::describe() const {
    std::string what;
    switch (storage) {
        case Storage::Null:
            what = "NULL";
            break;
        case Storage::Integer:
            what = fmt::format("integer {}", integer);
            break;
        case Storage::Real:
            what = fmt::format("real {}", real);
            break;
        case Storage::Text:
            // Caps the quoted text at 40 bytes, which keeps messages short but can split a
            // multibyte character.
            what = fmt::format("text '{}'", bytes.substr(0, 40));
            break;
        case Storage::Blob:
            what = fmt::format("a blob of {} bytes", bytes.size());
            break;
    }
    if (kind == "int") return what + ", not an int";
    if (kind == "float" || kind == "string") return what + ", not a " + kind;
    return what + " of kind '" + kind + "'";
}

std::optional<int> asInt(const PreferencesValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return intOf(static_cast<double>(*f));
    return intOf(std::get<std::string>(value));
}

std::optional<float> asFloat(const PreferencesValue& value) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    if (const int* i = std::get_if<int>(&value)) return floatOf(static_cast<std::int64_t>(*i));
    return floatOf(std::get<std::string>(value));
}

std::optional<std::string> asString(const PreferencesValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    // A float has no string form here, matching value(), which refuses a real stored under kind
    // "string".
    return std::nullopt;
}

}  // namespace host
