/*
 * Draws the text twice, a dark copy offset down and right and then the coloured one over it, in a
 * box whose size is estimated from the character count.
 */
#include "hud/ShadowedLabel.h"

#include <algorithm>

#include "host/render/Gui.h"

namespace {
constexpr float kAdvance = 0.62f;  // DejaVu Sans Bold's average advance per font pixel, digits and capitals
}  // namespace

void ShadowedLabel::drawCentred(host::Vec2 centre, std::string_view text, int fontSize, const host::Color& colour) {
    // "120" at size 20 gives 3 * 20 * 0.62 + 4 = 41.2 px.
    const float width = static_cast<float>(text.size()) * static_cast<float>(fontSize) * kAdvance + 4.0f;
    const float height = static_cast<float>(fontSize) * 1.4f;
    const float shadow = std::max(1.0f, static_cast<float>(fontSize) / 12.0f);
    const host::Rect rect{centre.x - width / 2, centre.y - height / 2, width + shadow, height + shadow};
    const host::Color previous = host::Gui::color();
    // Scaled by the text's alpha, so the shadow fades with it.
    host::Gui::setColor({0.0f, 0.0f, 0.0f, 0.75f * colour.a});
    host::Gui::label({rect.x + shadow, rect.y + shadow, rect.width, rect.height}, text, fontSize);
    host::Gui::setColor(colour);
    host::Gui::label(rect, text, fontSize);
    // The GUI colour is shared state; later drawing would otherwise inherit this one.
    host::Gui::setColor(previous);
}
