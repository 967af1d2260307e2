#pragma once

#include <vector>

#include "host/core/Math.h"

namespace host {

// The part of an image a fill amount shows, as axis-aligned pieces.
class ImageFill final {
public:
    enum class Method { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Left/Right for Horizontal, Bottom/Top for Vertical, and the edge
    // the sweep starts from (at its middle) for Radial360.
    enum class Origin { Bottom, Right, Top, Left };

    struct Piece {
        Rect rect;  // draw-list px (y down)
        Rect uv;    // (0, 0) the texture's top-left
    };

    // rect is in draw-list px (y down). Radial fills are cut into strips of at most stripWidth
    // px along the partly filled quarter, so they need no triangles and keep the texture mapping.
    static void pieces(const Rect& rect, const Rect& uv, Method method, Origin origin, float amount, bool clockwise,
                       float stripWidth, std::vector<Piece>& out);
};

}  // namespace host
