#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Checks and edits of UTF-8 text by whole characters (code points), for text fields.
namespace host::utf8edit {

// Well-formed UTF-8: no stray continuation bytes, cut sequences, overlong forms, surrogates
// or values past U+10FFFF.
bool isValid(std::string_view text);
// Characters in valid text.
std::size_t length(std::string_view text);
// The first `count` characters of valid text.
std::string_view prefix(std::string_view text, std::size_t count);
// Removes the last character of valid text (nothing when empty).
void popBack(std::string& text);
// Valid text without control characters (below U+0020, U+007F): what a one-line field keeps.
std::string withoutControls(std::string_view text);

}  // namespace host::utf8edit
