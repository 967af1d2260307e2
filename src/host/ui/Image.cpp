/*
 * Draws a sprite or plain colour as quads in the draw list. populate flips the canvas rect to y
 * down, then picks a nine-patch, the pieces ImageFill cuts, or one whole quad.
 */
#include "host/ui/Image.h"

#include "host/ui/UiReflect.h"

#include <algorithm>
#include <vector>

#include "host/render/DrawList2D.h"

namespace host {

namespace {

constexpr float kRadialStrip = 1.5f;  // px, widest strip of a partly filled radial quarter

}  // namespace

Rect Image::fitted(const Rect& r) const {
    if (!preserveAspect || !sprite.texture || r.width <= 0.0f || r.height <= 0.0f) return r;
    Vec2 s = sprite.size();
    if (s.x <= 0.0f || s.y <= 0.0f) return r;
    float aspect = s.x / s.y;
    // The rect is wider than the sprite, so height limits: a square sprite in a 200x100 rect
    // becomes 100 wide, moved in by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::populate(UiDrawContext& context, const Rect& canvasRect) {
    Rect r = context.toDrawRect(canvasRect);
    Color c = drawColor();
    const Texture* texture = sprite.texture.get();
    switch (type) {
        case Type::Sliced:
            if (texture) {
                // The factor is px per border texel: scale 2 with multiplier 1 draws a 10-texel
                // border 20 px wide. The floor on the multiplier prevents division by zero.
                context.list.addSliced(r, *texture, sprite.border, c,
                                       context.scale / std::max(pixelsPerUnitMultiplier, 1e-3f), sprite.uv);
                return;
            }
            // Without a texture there is nothing to slice, so the plain quad below is drawn.
            break;
        case Type::Filled: {
            std::vector<ImageFill::Piece> pieces;
            // Cutting the fitted rect makes the amount apply to the visible sprite, not to the
            // empty margins.
            ImageFill::pieces(fitted(r), sprite.uv, fillMethod, fillOrigin, fillAmount_, fillClockwise, kRadialStrip,
                              pieces);
            for (const ImageFill::Piece& p : pieces) context.list.addQuad({p.rect, texture, p.uv, c});
            return;
        }
        case Type::Simple:
            break;
    }
    context.list.addQuad({fitted(r), texture, sprite.uv, c});
}

void Image::reflect(Reflector<Image>& r) {
    r.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_)
        .field("preserveAspect", &Image::preserveAspect)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

}  // namespace host
