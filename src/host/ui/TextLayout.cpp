/*
 * Breaks styled spans into lines by collecting pieces, each a stretch of spaces or non-spaces from
 * one span. A word and the spaces before it are held back until the word is complete, because only
 * then is it known whether both fit on the current line. placeWord makes that decision and hands
 * the pieces to LineBuilder, which merges neighbours from one span into runs and tracks the pen
 * position and line metrics.
 */
#include "host/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "host/render/Font.h"

namespace host {

namespace {

// A word or a run of spaces from one span.
struct Piece {
    // Index into the spans given to build, from which font and colour are looked up.
    std::size_t span;
    std::string text;
    float width;
    bool space;
};

// Collects one line at a time and appends it to lines_ on end(), which also resets the state for
// the next line. It holds references to the list and base font, so both must outlive it.
class LineBuilder {
public:
    LineBuilder(std::vector<TextLayout::Line>& lines, Font& baseFont, float spacing)
        : lines_(lines), baseFont_(baseFont), spacing_(spacing) {}

    float width() const { return x_; }
    bool empty() const { return line_.runs.empty(); }

    void add(const Piece& p, Font& font, const Color& colour) {
        if (line_.runs.empty() || lastSpan_ != p.span) {
            line_.runs.push_back({&font, {}, colour, x_});
            lastSpan_ = p.span;
        }
        line_.runs.back().text += p.text;
        x_ += p.width;
        // The pen moves over spaces, but the line's width stops at its last word, so alignment
        // ignores trailing spaces.
        if (!p.space) line_.width = x_;
        line_.ascent = std::max(line_.ascent, font.ascent());
        line_.height = std::max(line_.height, font.lineHeight() * spacing_);
    }

    void end() {
        // Nothing was added, as between two consecutive newlines: the base font gives the blank
        // line its height.
        if (line_.height <= 0.0f) {
            line_.ascent = baseFont_.ascent();
            line_.height = baseFont_.lineHeight() * spacing_;
        }
        // Spaces that end a line take no width.
        while (!line_.runs.empty() && line_.runs.back().text.find_first_not_of(' ') == std::string::npos)
            line_.runs.pop_back();
        if (!line_.runs.empty()) {
            std::string& last = line_.runs.back().text;
            last.erase(last.find_last_not_of(' ') + 1);
        }
        lines_.push_back(std::move(line_));
        line_ = {};
        x_ = 0.0f;
        lastSpan_ = static_cast<std::size_t>(-1);
    }

private:
    std::vector<TextLayout::Line>& lines_;
    Font& baseFont_;
    float spacing_;
    TextLayout::Line line_;
    float x_ = 0.0f;
    std::size_t lastSpan_ = static_cast<std::size_t>(-1);
};

}  // namespace

Font& TextLayout::fontFor(const TextSpan& style, float pixelsPerUnit) {
    // Sizes are rounded to whole pixels and kept at 1 or more: 14 units at scale 1.5 give 21 px,
    // at scale 0.02 they give 1.
    int px = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerUnit)));
    return Font::standard(px, style.bold);
}

TextLayout TextLayout::build(const std::vector<TextSpan>& spans, const Settings& settings) {
    TextLayout layout;
    TextSpan baseStyle = spans.empty() ? TextSpan{} : spans.front();
    LineBuilder line(layout.lines_, fontFor(baseStyle, settings.pixelsPerUnit), settings.lineSpacing);
    bool wrap = settings.wrap && settings.maxWidth > 0.0f;

    // Words may run across spans ("<b>He</b>llo"): they only break at spaces.
    std::vector<Piece> word;
    std::vector<Piece> spaces;
    auto fontOf = [&](const Piece& p) -> Font& { return fontFor(spans[p.span], settings.pixelsPerUnit); };
    auto placeWord = [&] {
        if (word.empty()) return;
        float w = 0.0f;
        for (const Piece& p : word) w += p.width;
        float spaceWidth = 0.0f;
        for (const Piece& p : spaces) spaceWidth += p.width;
        // With maxWidth 100, a line at 60, a space of 5 and a word of 40 reach 105, so the word
        // starts a new line and the space is dropped. The empty() test stops an overlong word from
        // leaving a blank line before it.
        if (wrap && !line.empty() && line.width() + spaceWidth + w > settings.maxWidth) {
            line.end();
            spaces.clear();
        }
        for (const Piece& p : spaces) line.add(p, fontOf(p), spans[p.span].colour);
        for (const Piece& p : word) line.add(p, fontOf(p), spans[p.span].colour);
        spaces.clear();
        word.clear();
    };

    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        Font& font = fontFor(spans[s], settings.pixelsPerUnit);
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] == '\n') {
                placeWord();
                spaces.clear();
                line.end();
                ++i;
                continue;
            }
            bool space = text[i] == ' ';
            std::size_t j = i;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
            Piece p{s, text.substr(i, j - i), 0.0f, space};
            p.width = font.measure(p.text);
            if (space) {
                // A space completes the word before it, which must be placed before these spaces
                // are stored, or they would count as leading it.
                placeWord();
                spaces.push_back(std::move(p));
            } else {
                word.push_back(std::move(p));
            }
            i = j;
        }
    }
    placeWord();
    // The last line is closed unconditionally, so empty text yields one blank line and a trailing
    // newline adds one.
    line.end();
    return layout;
}

Vec2 TextLayout::size() const {
    Vec2 s{0.0f};
    for (const Line& l : lines_) {
        s.x = std::max(s.x, l.width);
        s.y += l.height;
    }
    return s;
}

}  // namespace host
