// Font metrics and the 2D draw list, headless.
#include <gtest/gtest.h>

#include "host/render/DrawList2D.h"
#include "host/render/Font.h"
#include "host/render/Texture.h"
#include "host/render/Utf8.h"

namespace host {
namespace {

TEST(RenderFont, MeasuresAndRasterisesWithoutGl) {
    Font& font = Font::standard(20);
    EXPECT_GT(font.ascent(), 10.0f);
    EXPECT_GT(font.descent(), 2.0f);
    // One pixel of slack allows for metrics that are rounded separately.
    EXPECT_GE(font.lineHeight(), font.ascent() + font.descent() - 1.0f);
    float hi = font.measure("Hi");
    float hello = font.measure("Hello");
    EXPECT_GT(hi, 10.0f);
    EXPECT_GT(hello, hi);
    // measure stops at the first line break, so the longer second line has no effect. Text of
    // several lines needs measureLines, which takes the widest line and one line height for each.
    EXPECT_FLOAT_EQ(font.measure("Hi\nHello world"), hi);
    Vec2 block = font.measureLines("Hi\nHello");
    EXPECT_FLOAT_EQ(block.x, hello);
    EXPECT_FLOAT_EQ(block.y, 2.0f * font.lineHeight());

    const Font::Glyph& g = font.glyph(U'€');
    EXPECT_GT(g.advance, 5.0f);
    // The rectangle is x, y, width, height, so z is the width. A zero width would make the scan
    // below pass over nothing.
    ASSERT_GT(g.atlasRect.z, 0);
    // The glyph's pixels landed in the atlas.
    int inked = 0;
    for (int y = g.atlasRect.y; y < g.atlasRect.y + g.atlasRect.w; ++y)
        for (int x = g.atlasRect.x; x < g.atlasRect.x + g.atlasRect.z; ++x) inked += font.atlas().pixel(x, y).a > 0.5f;
    // Each comparison adds 1 for a pixel more than half opaque. A few such pixels prove that a
    // shape was drawn and not just that space was reserved.
    EXPECT_GT(inked, 10);
    // The second argument selects another face, which may be up to 1 percent narrower before the
    // test fails.
    EXPECT_GT(Font::standard(20, true).measure("Hello"), hello * 0.99f);
}

TEST(RenderFont, AtlasGrowsWhenManyGlyphsArrive) {
    Font& font = Font::standard(96);
    int before = font.atlas().height();
    // From A to z are 58 code points, including the six signs between the two alphabets. At 96 px
    // they need more room than the first atlas has.
    for (char32_t c = U'A'; c <= U'z'; ++c) font.glyph(c);
    EXPECT_GT(font.atlas().height(), before);
    // The glyph is asked for again after the growth, because the first one placed must still have
    // a valid place in the larger atlas.
    const Font::Glyph& a = font.glyph(U'A');
    EXPECT_LE(a.atlasRect.y + a.atlasRect.w, font.atlas().height());
}

TEST(RenderUtf8, DecodesAndSurvivesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // A malformed byte becomes one U+FFFD and decoding resumes at the very next byte. In E2 28 A1
    // the valid 28 therefore survives as a bracket between two replacements, and the three bytes
    // of a surrogate give three.
    const Case cases[] = {
        {"aé€😀", U"aé€😀"},
        {"\xC3", U"\uFFFD"},                      // cut sequence
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},       // bad continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) {
        std::u32string out;
        // The loop has no step of its own because next moves i forward. It must consume at least
        // one byte even on bad input, or the loop would not end.
        for (std::size_t i = 0; i < c.text.size();) out.push_back(utf8::next(c.text, i));
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(RenderDrawList2D, BatchesByTextureAndClip) {
    Texture a(4, 4);
    Texture b(4, 4);
    DrawList2D list;
    list.addRect({0, 0, 10, 10}, Color(1.0f));
    list.addRect({10, 0, 10, 10}, Color(1.0f));  // same batch: solid, no clip
    list.addImage({0, 0, 4, 4}, a);
    list.addImage({4, 0, 4, 4}, a);
    list.addImage({8, 0, 4, 4}, b);
    list.pushClip({0, 0, 5, 5});
    list.addImage({0, 0, 4, 4}, b);  // same texture, new clip
    list.pushClip({3, 3, 10, 10});
    // A nested clip is cut to the one around it: 0 to 5 and 3 to 13 overlap from 3 to 5, a size of
    // 2 on each axis. Nothing is drawn under it, so it leaves no command.
    EXPECT_EQ(*list.currentClip(), (Rect{3, 3, 2, 2}));
    list.popClip();
    list.popClip();
    // Both clips are popped by now, so a quad kept here would open a fifth command.
    list.addRect({0, 0, 1, 1}, Color(1, 1, 1, 0));  // invisible: dropped
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].texture, nullptr);
    // Two rectangles of 6 indices each.
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[1].texture, &a);
    EXPECT_EQ(list.commands()[2].texture, &b);
    EXPECT_FALSE(list.commands()[2].clip);
    EXPECT_EQ(list.commands()[3].clip, (Rect{0, 0, 5, 5}));
    // Two solid, two with a, one with b and one with b under the clip.
    EXPECT_EQ(list.quadCount(), 6u);
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(RenderDrawList2D, RotationAboutPivotTurnsClockwiseOnScreen) {
    DrawList2D list;
    Quad2D q;
    q.rect = {10, 0, 10, 2};  // to the right of the pivot
    q.rotation = 90.0f;
    q.pivot = {0, 0};
    list.addQuad(q);
    // Clockwise on a y-down screen: right of the pivot turns to below it.
    const Vertex2D& topLeft = list.vertices()[0];
    // A quarter turn maps (x, y) to (-y, x), so the corner (10, 0) lands on (0, 10). Larger y is
    // lower on the screen.
    EXPECT_NEAR(topLeft.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(topLeft.position.y, 10.0f, 1e-4f);
    // topLeft is not read after this point, since adding vertices may move the storage it refers
    // to.
    list.pushTransform(DrawList2D::rotationAbout({50, 50}, 180.0f));
    list.addRect({60, 50, 1, 1}, Color(1.0f));
    list.popTransform();
    // Index 4 is the first vertex of the second quad. Half a turn about (50, 50) takes (60, 50) to
    // (40, 50).
    EXPECT_NEAR(list.vertices()[4].position.x, 40.0f, 1e-4f);
    EXPECT_NEAR(list.vertices()[4].position.y, 50.0f, 1e-4f);
}

TEST(RenderDrawList2D, SlicedKeepsCornersAndStretchesCentre) {
    Texture t(30, 30);
    DrawList2D list;
    // The borders cut both the rectangle and the texture into 3 x 3 parts, stored row by row.
    list.addSliced({0, 0, 100, 60}, t, {10, 10, 10, 10});
    ASSERT_EQ(list.quadCount(), 9u);
    // Corner quad: 10 px on screen, a third of the texture.
    const Vertex2D* v = list.vertices().data();
    // Vertex 2 is the first quad's bottom right corner, where border and stretched part meet: 10
    // px on screen and 10 of 30 texels.
    EXPECT_FLOAT_EQ(v[2].position.x, 10.0f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f / 3.0f);
    // Centre quad spans 80 x 40 px.
    const Vertex2D* c = v + 4 * 4;
    // The centre is quad 4 of 0 to 8, so its vertices start at 16. What the borders leave is 100 -
    // 20 = 80 and 60 - 20 = 40.
    EXPECT_FLOAT_EQ(c[2].position.x - c[0].position.x, 80.0f);
    EXPECT_FLOAT_EQ(c[2].position.y - c[0].position.y, 40.0f);
    // Borders larger than the rect shrink together.
    DrawList2D small;
    // Borders of 10 + 10 do not fit into 10 px and are halved to 5. The strips between them have
    // no size and are skipped, so only the four corners remain.
    small.addSliced({0, 0, 10, 10}, t, {10, 10, 10, 10});
    EXPECT_EQ(small.quadCount(), 4u);
    EXPECT_FLOAT_EQ(small.vertices()[2].position.x, 5.0f);
}

TEST(RenderDrawList2D, TextPlacesGlyphsFromTheLineTop) {
    Font& font = Font::standard(16);
    DrawList2D list;
    // The position is the top left of the block, not a baseline, and the returned size is that of
    // the whole text.
    Vec2 size = list.addText(font, "Ab c\nd", {100, 50}, Color(1.0f));
    EXPECT_EQ(list.quadCount(), 4u);  // the space has no quad
    EXPECT_FLOAT_EQ(size.x, font.measure("Ab c"));
    EXPECT_FLOAT_EQ(size.y, 2.0f * font.lineHeight());
    for (const Vertex2D& v : list.vertices()) {
        // A glyph may reach slightly past its origin, hence the pixel of slack here and below.
        EXPECT_GE(v.position.x, 99.0f);
        EXPECT_GE(v.position.y, 50.0f - 1.0f);
        EXPECT_LE(v.position.y, 50.0f + size.y + 1.0f);
    }
    // All glyphs come from one atlas, so the text costs a single command.
    EXPECT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, &font.atlas());
}

}  // namespace
}  // namespace host
