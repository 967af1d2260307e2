#include "app/ReplayOverlay.h"

#include <algorithm>

#include "host/render/Gui.h"
#include "host/render/Screen.h"
#include "host/render/Texture.h"

namespace {

// Sized from the display's physical size, so the bar reads the same on a phone and a desktop.
float millimetre() { return host::Screen::dpi() / 25.4f; }

}  // namespace

host::Rect ReplayOverlay::bar() const {
    const float mm = millimetre();
    const float w = static_cast<float>(host::Screen::width());
    const float h = static_cast<float>(host::Screen::height());
    return {3 * mm, h - 3.5f * mm, w - 6 * mm, 1.8f * mm};
}

void ReplayOverlay::OnGui() {
    if (!white_) white_ = host::Texture::solid(host::Color(1.0f));
    const float mm = millimetre();
    const float w = static_cast<float>(host::Screen::width());
    const float h = static_cast<float>(host::Screen::height());
    const int font = std::max(12, static_cast<int>(2.8f * mm));
    const float lineHeight = static_cast<float>(font) * 1.35f;
    // One dark band for the bar and a line of text keeps them readable over any terrain.
    const float band = lineHeight + 6 * mm;
    host::Gui::drawTexture({0, h - band, w, band}, *white_, host::ScaleMode::StretchToFill, true, 0,
                           host::Color(0.02f, 0.03f, 0.04f, 0.7f));
    const host::Rect b = bar();
    host::Gui::drawTexture(b, *white_, host::ScaleMode::StretchToFill, true, 0, host::Color(1, 1, 1, 0.25f));
    host::Gui::drawTexture({b.x, b.y, b.width * std::clamp(progress, 0.0f, 1.0f), b.height}, *white_,
                           host::ScaleMode::StretchToFill, true, 0, host::Color(1.0f, 0.78f, 0.25f, 1.0f));
    const float line = h - band + 1.2f * mm;
    host::Gui::label({3 * mm, line, w * 0.22f, lineHeight}, "REPLAY " + time + "  " + state, font);
    host::Gui::label({w * 0.25f, line, w * 0.27f, lineHeight}, camera, font);
    host::Gui::setColor(host::Color(1, 1, 1, 0.7f));
    host::Gui::label({w * 0.53f, line, w * 0.46f, lineHeight}, keys, std::max(10, font * 3 / 4));
}
