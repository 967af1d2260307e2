#pragma once

#include <string_view>

#include "host/core/Math.h"

// One line of immediate-mode text with a dark shadow under it, so it reads over sky, sand and
// snow alike.
struct ShadowedLabel final {
    // Centred on a GUI point (px, y down).
    static void drawCentred(host::Vec2 centre, std::string_view text, int fontSize, const host::Color& colour);
};
