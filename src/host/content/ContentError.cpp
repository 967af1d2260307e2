#include "host/content/ContentError.h"

#include <fmt/format.h>

#include "host/content/ContentLimits.h"

namespace host {

namespace {

constexpr std::size_t kMaxPartBytes = 600;  // of a file name, pointer or expectation in one line

// The length of the longest prefix of text of at most limit bytes that ends on a UTF-8 boundary.
std::size_t cutPoint(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t at = limit;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// Length of the well-formed UTF-8 sequence at text[i] (1 for ASCII), 0 when it is not one.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (n == 0 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Control characters and bytes that are not UTF-8 written as escapes, so one error is one
// printable line and no raw NUL reaches a log.
void appendEscaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            if (const std::size_t n = utf8Length(text, i)) {
                out.append(text.substr(i, n));
                i += n - 1;
            } else {
                out += fmt::format("\\x{:02x}", u);
            }
        } else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7F)
            out += fmt::format("\\u{:04x}", u);
        else
            out += c;
    }
}

std::string part(std::string_view text) {
    std::string out;
    const std::size_t keep = cutPoint(text, kMaxPartBytes);
    appendEscaped(out, text.substr(0, keep));
    if (keep < text.size()) out += fmt::format("... ({} bytes in all)", text.size());
    return out;
}

}  // namespace

std::string quoteForMessage(std::string_view text) {
    std::string out = "\"";
    const std::size_t keep = cutPoint(text, ContentLimits::kMaxQuotedBytes);
    appendEscaped(out, text.substr(0, keep));
    out += '"';
    if (keep < text.size()) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

std::string ContentError::describe() const {
    std::string where = part(file);
    if (line > 0) where += fmt::format(":{}:{}", line, column);
    return fmt::format("{}: {}: expected {}", where, pointer.empty() ? "/" : part(pointer), part(expected));
}

ContentException::ContentException(ContentError error)
    : std::runtime_error(error.describe()), error_(std::move(error)) {}

}  // namespace host
