/*
 * Follows text from markup to vertices: tags are parsed into styled spans, spans are laid out into
 * lines of runs, and a label turns its text into quads in the draw list. The parsing and layout
 * tests call those stages directly. The label tests need a UiTestWorld and must run a frame after
 * changing a label, since they read what that frame drew.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/render/DrawList2D.h"
#include "host/render/Font.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"
#include "host/ui/TextLayout.h"

using namespace host;
using uitest::UiTestWorld;
using Place = UiBuilder::Place;

namespace {

// Flattens spans into one string so that a whole parse can be compared at once. Channels are
// rounded, not cut, so 0x80 comes back as 128 even if the float product falls just short of it.
// Alpha is left out, which is why it has a check of its own below.
std::string describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const TextSpan& s : spans) {
        out += "[" + s.text + (s.bold ? "|b" : "") + "|" + std::to_string(static_cast<int>(s.size)) + "|" +
               std::to_string(static_cast<int>(std::lround(s.colour.r * 255))) + "," +
               std::to_string(static_cast<int>(std::lround(s.colour.g * 255))) + "," +
               std::to_string(static_cast<int>(std::lround(s.colour.b * 255))) + "]";
    }
    return out;
}

TEST(RichText, TagsBecomeStyledSpans) {
    TextSpan base{"", Color(1.0f), 20.0f, false};
    struct Case {
        const char* text;
        const char* spans;
    };
    // Closing a tag returns to the style around it, so "!" is back at size 20 and white. An
    // unclosed tag holds to the end of the text. A stray closing tag, an unknown tag, a negative
    // size and a five-digit colour stay in the text as typed.
    for (const Case& c : {
             Case{"plain", "[plain|20|255,255,255]"},
             Case{"a <b>bold</b> c", "[a |20|255,255,255][bold|b|20|255,255,255][ c|20|255,255,255]"},
             Case{"<color=#ff8000>hot</color>", "[hot|20|255,128,0]"},
             Case{"<size=30><color=red>big <b>red</b></color></size>!",
                  "[big |30|255,0,0][red|b|30|255,0,0][!|20|255,255,255]"},
             Case{"<color=\"#00FF0080\">q</color>", "[q|20|0,255,0]"},
             Case{"open <b>to the end", "[open |20|255,255,255][to the end|b|20|255,255,255]"},
             Case{"1 < 2 </b> <i>x</i> <size=-3>y", "[1 < 2 </b> <i>x</i> <size=-3>y|20|255,255,255]"},
             Case{"<color=#12345>z", "[<color=#12345>z|20|255,255,255]"},
         }) {
        EXPECT_EQ(describe(RichText::parse(c.text, base)), c.spans) << c.text;
    }
    EXPECT_EQ(RichText::strip("<b>75</b>/<color=#ff0000>100</color>"), "75/100");
    EXPECT_NEAR(RichText::parseColour("#00FF0080")->a, 128 / 255.0f, 1e-6f);
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    std::vector<TextSpan> spans{{"the quick brown fox jumps over the lazy dog", Color(1.0f), 20.0f, false}};
    // A width of 0 turns wrapping off, so this single line gives the full width that the later
    // limits are taken from.
    TextLayout one = TextLayout::build(spans, {1.0f, 0.0f, true, 1.0f});
    ASSERT_EQ(one.lines().size(), 1u);
    float full = one.lines()[0].width;
    TextLayout wrapped = TextLayout::build(spans, {1.0f, full * 0.4f, true, 1.0f});
    // Two lines of 40 % could hold only 80 % of the text, and the space dropped at a break does
    // not make up the rest, so at least three are needed.
    ASSERT_GE(wrapped.lines().size(), 3u);
    // Each line is closed with "|", so a space left at a line's end would show as " |" and one at
    // its start as "| ".
    std::string joined;
    for (const auto& line : wrapped.lines()) {
        EXPECT_LE(line.width, full * 0.4f);
        for (const auto& run : line.runs) joined += run.text;
        joined += "|";
    }
    EXPECT_EQ(joined.find(" |"), std::string::npos);  // no line ends in a space
    EXPECT_EQ(joined.find("| "), std::string::npos);
    Font& font = Font::standard(20);
    EXPECT_NEAR(wrapped.size().y, wrapped.lines().size() * font.lineHeight(), 1e-3f);

    // A word wider than the line keeps a line of its own; '\n' always breaks; scale sizes the font.
    TextLayout narrow =
        TextLayout::build({{"a extraordinarily b\nc", Color(1.0f), 20.0f, false}}, {1.0f, 30.0f, true, 1.0f});
    // The lines are "a", "extraordinarily", "b" and "c": two breaks come from the 30 px limit and
    // the last from the newline.
    ASSERT_EQ(narrow.lines().size(), 4u);
    EXPECT_EQ(narrow.lines()[1].runs[0].text, "extraordinarily");
    TextLayout doubled = TextLayout::build(spans, {2.0f, 0.0f, true, 1.0f});
    // The margin of 5 % allows for advances at the doubled size that are not exactly twice those
    // at 20.
    EXPECT_NEAR(doubled.lines()[0].width, 2 * full, full * 0.05f);
}

TEST(TextLayout, WordsRunAcrossStylesAndBoldIsWider) {
    std::vector<TextSpan> spans =
        RichText::parse("<b>Pan</b>zer <color=red>tank</color>", {"", Color(1.0f), 20.0f, false});
    TextLayout layout = TextLayout::build(spans, {1.0f, 0.0f, true, 1.0f});
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& runs = layout.lines()[0].runs;
    // A run ends where the style changes, not where a word does: "Pan", "zer " and "tank". The
    // space shares the style of "zer", so it stays in that run.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Pan");
    EXPECT_EQ(runs[1].text, "zer ");
    EXPECT_EQ(runs[2].colour, Color(1, 0, 0, 1));
    EXPECT_NE(runs[0].font, runs[1].font);
    EXPECT_GT(runs[1].x, 0.0f);
    EXPECT_GT(Font::standard(20, true).measure("Panzer"), Font::standard(20).measure("Panzer"));
}

TEST(Text, AlignmentPlacesTheGlyphsInTheRect) {
    UiTestWorld w;
    Text& label = UiBuilder::text(w.root(), "label", Place::at({0, 0}, {0, 0}, {400, 100}), "75/100", 20);
    label.color = colors::kYellow;
    // Runs a frame and returns the bounds of all vertices drawn. The box starts inside out, so the
    // first vertex sets both corners; if nothing is drawn it stays that way and the range checks
    // fail. The label must be the only thing drawn, as the colour check expects.
    auto glyphBox = [&] {
        w.frames();
        Vec2 lo{1e9f};
        Vec2 hi{-1e9f};
        for (const Vertex2D& v : w.services.ui.drawList().vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_EQ(v.colour, colors::kYellow);
        }
        return std::pair{lo, hi};
    };
    // The rect spans x 0..400 and, y down, 620..720 on the 720 px screen.
    label.alignment = Text::Alignment::UpperLeft;
    auto [lo, hi] = glyphBox();
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LT(lo.x, 5.0f);
    EXPECT_GE(lo.y, 620.0f);
    EXPECT_LT(hi.y, 650.0f);
    label.alignment = Text::Alignment::LowerRight;
    std::tie(lo, hi) = glyphBox();
    EXPECT_LE(hi.x, 400.5f);
    EXPECT_GT(hi.x, 390.0f);
    EXPECT_GT(lo.y, 690.0f);
    label.alignment = Text::Alignment::MiddleCenter;
    std::tie(lo, hi) = glyphBox();
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 200.0f, 3.0f);

    // Tags typed into plain text are shown as typed.
    label.richText = false;
    label.setText("<b>");
    w.frames();
    // One quad for each of the three characters; read as a tag, the text would have no letters to
    // draw.
    EXPECT_EQ(w.services.ui.drawList().quadCount(), 3u);
}

}  // namespace

TEST(Text, ShadowAndOutlineDrawDarkCopiesUnderTheLetters) {
    UiTestWorld w;
    Text& label = UiBuilder::text(w.root(), "label", Place::at({0, 0}, {0, 0}, {400, 100}), "I", 20);
    // Keeps the first of every four vertices, so each entry stands for one quad, in drawing order.
    // With the one-letter text "I", the number of entries is the number of copies drawn.
    auto quads = [&] {
        w.frames();
        const auto& v = w.services.ui.drawList().vertices();
        std::vector<Vertex2D> firsts;
        for (std::size_t i = 0; i < v.size(); i += 4) firsts.push_back(v[i]);
        return firsts;
    };
    ASSERT_EQ(quads().size(), 1u);
    label.shadowColor = Color(0, 0, 0, 0.5f);
    label.shadowOffset = {2, -2};  // right and down
    auto shadowed = quads();
    ASSERT_EQ(shadowed.size(), 2u);
    EXPECT_EQ(shadowed[0].colour, Color(0, 0, 0, 0.5f)) << "the shadow is drawn first, under the text";
    EXPECT_NEAR(shadowed[0].position.x - shadowed[1].position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(shadowed[0].position.y - shadowed[1].position.y, 2.0f, 1e-3f) << "y down on the screen";
    label.outlineColor = Color(0, 0, 0, 1);
    auto outlined = quads();
    // The shadow is still set from above, so there is one quad for it, one for the letter and
    // eight for the outline.
    ASSERT_EQ(outlined.size(), 1u + 1u + 8u);
    EXPECT_EQ(outlined.back().colour, Color(1.0f)) << "the letters stay on top";
}
