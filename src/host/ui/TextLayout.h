#pragma once

#include <vector>

#include "host/ui/RichText.h"

namespace host {

class Font;

// Styled spans broken into lines of runs, in px, ready to draw: each run is one font and colour
// at a pen position. Lines break at '\n' and, with wrapping, at spaces before the line would
// pass maxWidth (a word longer than the line keeps a line of its own).
class TextLayout final {
public:
    struct Run {
        Font* font = nullptr;
        std::string text;
        Color colour{1.0f};
        float x = 0.0f;  // px from the line's left
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0.0f;   // px
        float ascent = 0.0f;  // px above the baseline
        float height = 0.0f;  // px from this line's top to the next's
    };
    struct Settings {
        float pixelsPerUnit = 1.0f;  // span sizes are canvas units
        float maxWidth = 0.0f;       // px; 0: no limit
        bool wrap = true;
        float lineSpacing = 1.0f;  // times the font's line height
    };

    static TextLayout build(const std::vector<TextSpan>& spans, const Settings& settings);
    // The font a span's style is drawn with at a scale (DejaVu Sans, bold or not).
    static Font& fontFor(const TextSpan& style, float pixelsPerUnit);

    const std::vector<Line>& lines() const { return lines_; }
    // Widest line and all lines' height, px.
    Vec2 size() const;

private:
    std::vector<Line> lines_;
};

}  // namespace host
