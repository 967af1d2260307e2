#pragma once

#include <memory>

#include "host/core/Math.h"
#include "host/render/Texture.h"

namespace host {

// A picture for UI images: part of a texture and, for sliced drawing, its borders.
struct Sprite {
    std::shared_ptr<Texture> texture;  // null: images draw a plain colour
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};   // part of the texture, (0, 0) its top-left
    Vec4 border{0.0f};                 // texels kept unstretched: left, top, right, bottom

    // Size of the picture in texels (1 x 1 without a texture).
    Vec2 size() const {
        if (!texture) return Vec2(1.0f);
        return {uv.width * texture->width(), uv.height * texture->height()};
    }
};

}  // namespace host
