/*
 * Decodes UTF-8 one character per call, checking the lead byte, the length, the continuation bytes
 * and the value in turn; i must be below text.size() on entry.
 */
#include "host/render/Utf8.h"

namespace host::utf8 {

char32_t next(std::string_view text, std::size_t& i) {
    constexpr char32_t replacement = 0xFFFD;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return replacement;
    }
    // The last byte needed is at i + extra, so that index must lie inside the text.
    if (i + extra >= text.size()) {
        ++i;
        return replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return replacement;
        }
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by extra; rejects overlong forms, as C0 80 would give 0.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return replacement;
    }
    i += extra + 1;
    return cp;
}

}  // namespace host::utf8
