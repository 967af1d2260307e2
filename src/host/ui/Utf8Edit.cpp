/*
 * Checks, counts, cuts and filters UTF-8 text without splitting a character. isValid decodes every
 * sequence in full, while length, prefix and popBack only tell lead bytes from continuation bytes
 * (10xxxxxx), so their counts are code points only for valid text.
 */
#include "host/ui/Utf8Edit.h"

namespace host::utf8edit {

namespace {

// Length of the well-formed sequence at text[i], or 0.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t n = 0;
    char32_t cp = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by sequence length. E0 80 80 decodes to 0, below 0x800, and is rejected as overlong;
    // ED A0 80 gives 0xD800, a surrogate.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; i < text.size() && count > 0; --count) {
        // Steps over the first byte whatever it is, so the loop advances even on a stray
        // continuation byte.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

void popBack(std::string& text) {
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Stops once the lead byte is gone: for C3 A9 it removes A9, then C3.
        if ((c & 0xC0) != 0x80) return;
    }
}

std::string withoutControls(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so multi-byte characters stay whole.
        if (u >= 0x20 && u != 0x7F) out.push_back(c);
    }
    return out;
}

}  // namespace host::utf8edit
