/*
 * Draws a label by laying its spans out once and reusing that layout until something it depends on
 * changes. populate asks layoutFor for lines at the canvas scale, aligns them in the rect and adds
 * each run to the draw list over its shadow and outline copies. preferredSize goes through the
 * same single cache, so measuring a wrapping label makes the next draw lay it out again.
 */
#include "host/ui/Text.h"

#include "host/ui/UiReflect.h"

#include <algorithm>
#include <vector>

#include "host/render/DrawList2D.h"
#include "host/render/Font.h"

namespace host {

std::vector<TextSpan> Text::spans() const {
    TextSpan base{{}, color, fontSize, fontStyle == FontStyle::Bold};
    if (richText) return RichText::parse(text_, base);
    base.text = text_;
    return {base};
}

const TextLayout& Text::layoutFor(float pixelsPerUnit, float maxWidth) {
    TextSpan style{{}, color, fontSize, fontStyle == FontStyle::Bold};
    // Without wrapping the width has no effect, so zeroing it keeps the cached layout valid while
    // the rect is resized.
    if (!wrap) maxWidth = 0.0f;
    bool same = laidText_ == text_ && laidScale_ == pixelsPerUnit && laidWidth_ == maxWidth && laidRich_ == richText &&
                laidWrap_ == wrap && laidSpacing_ == lineSpacing && laidStyle_.colour == style.colour &&
                laidStyle_.size == style.size && laidStyle_.bold == style.bold;
    if (!same) {
        layout_ = TextLayout::build(spans(), {pixelsPerUnit, maxWidth, wrap, lineSpacing});
        laidText_ = text_;
        laidScale_ = pixelsPerUnit;
        laidWidth_ = maxWidth;
        laidRich_ = richText;
        laidWrap_ = wrap;
        laidSpacing_ = lineSpacing;
        laidStyle_ = style;
    }
    return layout_;
}

Vec2 Text::preferredSize() {
    bool wrapped = wrap;
    // layoutFor reads the wrap member, so it is switched off for the measurement and restored
    // afterwards. At scale 1 a pixel equals a canvas unit.
    wrap = false;
    Vec2 s = layoutFor(1.0f, 0.0f).size();
    wrap = wrapped;
    return s;
}

void Text::populate(UiDrawContext& context, const Rect& canvasRect) {
    if (text_.empty()) return;
    Rect r = context.toDrawRect(canvasRect);
    const TextLayout& layout = layoutFor(context.scale, r.width);
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    // Row 0, 1 or 2 puts none, half or all of the spare height above the text. MiddleRight is 5,
    // giving column 2 and row 1.
    float y = r.y + (r.height - layout.size().y) * 0.5f * row;
    Color tintNow = tint();
    // Copies under the text: the shadow first, then the outline as eight offset copies.
    std::vector<std::pair<Vec2, Color>> under;
    // Draw space has y growing downwards while the offset has y up, hence the sign change.
    if (shadowColor.a > 0.0f) under.push_back({Vec2(shadowOffset.x, -shadowOffset.y) * context.scale, shadowColor});
    if (outlineColor.a > 0.0f) {
        // The outline is at least half a pixel wide, and diagonal copies are scaled by 0.7071 so
        // that they lie as far out as the straight ones.
        const float w = std::max(outlineWidth * context.scale, 0.5f);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy) under.push_back({Vec2(dx, dy) * (dx && dy ? w * 0.7071f : w), outlineColor});
    }
    for (const TextLayout::Line& line : layout.lines()) {
        float x = r.x + (r.width - line.width) * 0.5f * column;
        for (const TextLayout::Run& run : line.runs) {
            const Vec2 at{x + run.x, y + line.ascent};
            for (const auto& [offset, colour] : under) {
                Color c = colour * tintNow;
                // A run that rich text makes half transparent fades its shadow and outline with
                // it.
                c.a *= run.colour.a;
                context.list.addTextAtBaseline(*run.font, run.text, at + offset, c);
            }
            context.list.addTextAtBaseline(*run.font, run.text, at, run.colour * tintNow);
        }
        y += line.height;
    }
}

void Text::reflect(Reflector<Text>& r) {
    r.base<Graphic>()
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth);
}

}  // namespace host
