#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"

namespace host {

// A stretch of text drawn in one style.
struct TextSpan {
    std::string text;
    Color colour{1.0f};
    float size = 14.0f;  // canvas units
    bool bold = false;
};

// Splits text with <b>...</b>, <color=#rrggbb>...</color> (also #rrggbbaa and a few colour
// names) and <size=n>...</size> tags into styled spans. Tags nest; a tag that is malformed,
// unknown or closes nothing open is kept as literal text, and tags left open run to the end.
class RichText final {
public:
    static std::vector<TextSpan> parse(std::string_view text, const TextSpan& base);
    // The text without its tags (what the spans hold, joined).
    static std::string strip(std::string_view text);
    // #rgb, #rrggbb, #rrggbbaa or a name (red, green, blue, white, black, yellow, cyan, magenta,
    // grey/gray, orange).
    static std::optional<Color> parseColour(std::string_view value);
};

}  // namespace host
