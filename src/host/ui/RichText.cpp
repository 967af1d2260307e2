/*
 * Splits marked-up text into styled spans in one pass, using a list of the tags now open. The
 * parser hands the text between angle brackets to readTag; a recognised tag ends the current span
 * and changes the list, while other text is copied through as it stands. The style of a span is
 * rebuilt from the base and the open tags, so closing a tag brings back what surrounded it.
 * strip() runs the same parse and keeps just the text, so it agrees with parse() on what counts as
 * a tag.
 */
#include "host/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace host {

namespace {

enum class TagKind { Bold, Colour, Size };

// A tag as read. The colour and size hold a parsed value only in an opening tag of the matching
// kind; otherwise they keep their defaults.
struct Tag {
    TagKind kind;
    bool closing;
    Color colour{1.0f};
    float size = 0.0f;
};

std::string_view unquoted(std::string_view v) {
    // Only a matching pair is removed, and the length test keeps a lone quote from serving as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Folds ASCII capitals in the first argument only, so the second must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The tag in "<...>" (without the brackets), or nothing when it is not one we know.
std::optional<Tag> readTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body;
    std::string_view value;
    bool hasValue = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = unquoted(body.substr(eq + 1));
        hasValue = true;
    }
    // A closing tag takes no value, so "</color=red>" stays text.
    if (closing && hasValue) return std::nullopt;
    if (equalsIgnoringCase(name, "b")) {
        if (hasValue) return std::nullopt;
        return Tag{TagKind::Bold, closing};
    }
    if (equalsIgnoringCase(name, "color")) {
        if (closing) return Tag{TagKind::Colour, true};
        // A bare "<color>" arrives here with an empty value, which parseColour rejects.
        auto c = RichText::parseColour(value);
        if (!c) return std::nullopt;
        return Tag{TagKind::Colour, false, *c};
    }
    if (equalsIgnoringCase(name, "size")) {
        if (closing) return Tag{TagKind::Size, true};
        float size = 0.0f;
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value, so "12px" fails. The negated comparison also
        // turns away NaN; sizes above 0 and up to 1000 pass.
        if (err != std::errc() || end != value.data() + value.size() || !(size > 0.0f) || size > 1000.0f)
            return std::nullopt;
        return Tag{TagKind::Size, false, Color(1.0f), size};
    }
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> RichText::parseColour(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 3 && v.size() != 6 && v.size() != 8) return std::nullopt;
        for (char c : v)
            if (hexDigit(c) < 0) return std::nullopt;
        auto channel = [&](std::size_t i) {
            // Multiplying by 17 doubles the digit: "8" becomes 136, the same as "88".
            if (v.size() == 3) return (hexDigit(v[i]) * 17) / 255.0f;
            return (hexDigit(v[2 * i]) * 16 + hexDigit(v[2 * i + 1])) / 255.0f;
        };
        return Color(channel(0), channel(1), channel(2), v.size() == 8 ? channel(3) : 1.0f);
    }
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (const auto& [name, colour] : names)
        if (equalsIgnoringCase(v, name)) return colour;
    return std::nullopt;
}

std::vector<TextSpan> RichText::parse(std::string_view text, const TextSpan& base) {
    std::vector<TextSpan> spans;
    std::vector<Tag> open;
    TextSpan current = base;
    current.text.clear();
    // Replays the open tags from outermost to innermost, so the inner of two colours wins and the
    // outer returns once the inner is closed.
    auto styleNow = [&] {
        TextSpan s = base;
        s.text.clear();
        for (const Tag& t : open) {
            if (t.kind == TagKind::Bold) s.bold = true;
            if (t.kind == TagKind::Colour) s.colour = t.colour;
            if (t.kind == TagKind::Size) s.size = t.size;
        }
        return s;
    };
    auto flush = [&] {
        // Empty runs are dropped, so "<b></b>" adds no span. Must run before the open tags change,
        // while current still has the style its text was read under.
        if (!current.text.empty()) spans.push_back(current);
        current = styleNow();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i + 1);
            std::optional<Tag> tag;
            // The search stops at the first '>', so in "1 < 2 <b>x" the first try reads " 2 <b"
            // and fails. Only that '<' is then copied as text, and the real tag is found later.
            if (end != std::string_view::npos) tag = readTag(text.substr(i + 1, end - i - 1));
            if (tag && tag->closing) {
                // Closes the innermost open tag of its kind; one with nothing to close is text.
                auto it = std::find_if(open.rbegin(), open.rend(), [&](const Tag& t) { return t.kind == tag->kind; });
                if (it == open.rend()) {
                    tag.reset();
                } else {
                    flush();
                    // A reverse iterator's base lies one element further on, so next() is needed
                    // to erase the match itself. Tags opened after it stay open:
                    // "<b><size=20></b>x" leaves x at size 20 without bold.
                    open.erase(std::next(it).base());
                    current = styleNow();
                }
            } else if (tag) {
                flush();
                open.push_back(*tag);
                current = styleNow();
            }
            if (tag) {
                i = end + 1;
                continue;
            }
        }
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
    return spans;
}

std::string RichText::strip(std::string_view text) {
    std::string out;
    // The base style does not matter here, as only the text is kept.
    for (const TextSpan& s : parse(text, TextSpan{})) out += s.text;
    return out;
}

}  // namespace host
