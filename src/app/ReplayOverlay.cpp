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
    // 2.8 mm on a phone, but never more than a thirty-second of the height, so two lines and
    // the bar stay a small band on a small screen.
    const int font = std::max(12, static_cast<int>(std::min(2.8f * mm, h / 32.0f)));
    const int small = std::max(11, font * 4 / 5);
    const float line = static_cast<float>(font) * 1.35f;
    const float smallLine = static_cast<float>(small) * 1.35f;
    const host::Rect b = bar();
    const float band = line + smallLine + (h - b.y) + 1.0f * mm;
    // One dark band for the bar and the text keeps them readable over any terrain.
    host::Gui::drawTexture({0, h - band, w, band}, *white_, host::ScaleMode::StretchToFill, true, 0,
                           host::Color(0.02f, 0.03f, 0.04f, 0.7f));
    host::Gui::drawTexture(b, *white_, host::ScaleMode::StretchToFill, true, 0, host::Color(1, 1, 1, 0.25f));
    host::Gui::drawTexture({b.x, b.y, b.width * std::clamp(progress, 0.0f, 1.0f), b.height}, *white_,
                           host::ScaleMode::StretchToFill, true, 0, host::Color(1.0f, 0.78f, 0.25f, 1.0f));
    const float top = h - band + 0.5f * mm;
    host::Gui::label({b.x, top, b.width, line}, "REPLAY " + time + "   " + state + "   " + camera, font);
    host::Gui::setColor(host::Color(1, 1, 1, 0.7f));
    host::Gui::label({b.x, top + line, b.width, smallLine}, keys, small);
}
