#pragma once

#include <cstddef>
#include <string_view>

namespace host::utf8 {

// Decodes the character at text[i] and moves i past it; a malformed or cut sequence gives
// U+FFFD and moves one byte, so a loop over any bytes always ends.
char32_t next(std::string_view text, std::size_t& i);

}  // namespace host::utf8
