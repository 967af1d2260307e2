/*
 * Turns rectangles, images, nine-patches and text into one vertex and index stream split into draw
 * commands. The add methods end in addQuad(), which applies the quad's own rotation and hands four
 * corners to emit(); that applies the current transform, drops invisible quads and extends or
 * starts a command. Clip and transform are stacks read at the moment a quad is added, so they must
 * be pushed before the quads they affect and popped after.
 */
#include "host/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

#include "host/render/Font.h"
#include "host/render/Texture.h"
#include "host/render/Utf8.h"

namespace host {

namespace {

Vec2 apply(const Mat3& m, Vec2 p) {
    // The third component 1 lets the matrix's translation take effect.
    Vec3 r = m * Vec3(p, 1.0f);
    return {r.x, r.y};
}

bool isIdentity(const Mat3& m) { return m == Mat3(1.0f); }

}  // namespace

void DrawList2D::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    transforms_.clear();
    // Resetting the transform along with the stacks keeps an unmatched push from reaching the next
    // frame.
    transform_ = Mat3(1.0f);
}

Mat3 DrawList2D::rotationAbout(Vec2 pivot, float degrees) {
    // Screen y points down, so a positive angle in this frame turns clockwise as seen.
    float r = degrees * math::kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    Mat3 toOrigin(1.0f);
    // Index 2 is the third column, which holds the translation. The product below acts from right
    // to left: pivot to origin, turn, and back. With pivot (10, 10) and 90 degrees, (20, 10)
    // becomes (10, 0), then (0, 10), then (10, 20), which is below the pivot on screen.
    toOrigin[2] = Vec3(-pivot, 1.0f);
    Mat3 rotate(1.0f);
    rotate[0] = Vec3(c, s, 0.0f);
    rotate[1] = Vec3(-s, c, 0.0f);
    Mat3 back(1.0f);
    back[2] = Vec3(pivot, 1.0f);
    return back * rotate * toOrigin;
}

void DrawList2D::pushClip(const Rect& rect) {
    Rect r = rect;
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        float x0 = std::max(r.x, c.x);
        float y0 = std::max(r.y, c.y);
        float x1 = std::min(r.x + r.width, c.x + c.width);
        float y1 = std::min(r.y + r.height, c.y + c.height);
        // Rectangles that do not overlap give a zero size, not a negative one. It is still pushed,
        // so pops stay matched, and emit() skips quads under it.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
}

void DrawList2D::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

std::optional<Rect> DrawList2D::currentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void DrawList2D::pushTransform(const Mat3& transform) {
    transforms_.push_back(transform_);
    // The new transform multiplies on the right, so it acts on points first and the outer ones
    // follow.
    transform_ = transform_ * transform;
}

void DrawList2D::popTransform() {
    if (transforms_.empty()) return;
    transform_ = transforms_.back();
    transforms_.pop_back();
}

// Corners run top-left, top-right, bottom-right, bottom-left, and the uvs follow the same order.
// The clip is compared and stored as it is, in screen pixels; the current transform does not move
// it.
void DrawList2D::emit(const Vec2 corners[4], const Rect& uv, const Color& colour, const Texture* texture) {
    std::optional<Rect> clip = currentClip();
    // Leaving before anything is stored means a skipped quad neither adds vertices nor breaks a
    // batch.
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    if (colour.a <= 0.0f) return;
    // Indices count from the start of the whole vertex list, not from the command, so this is read
    // before the four vertices are added.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    const Vec2 uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    bool plain = isIdentity(transform_);
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({plain ? corners[k] : apply(transform_, corners[k]), uvs[k], colour});
    // Only the last command can be extended, since joining an earlier one would change the draw
    // order. firstIndex takes the index count before this quad's six are added.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip)
        commands_.push_back({texture, clip, static_cast<std::uint32_t>(indices_.size()), 0});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
    commands_.back().indexCount += 6;
}

void DrawList2D::addQuad(const Quad2D& quad) {
    const Rect& r = quad.rect;
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    if (quad.rotation != 0.0f) {
        Mat3 m = rotationAbout(quad.pivot, quad.rotation);
        for (Vec2& c : corners) c = apply(m, c);
    }
    emit(corners, quad.uv, quad.colour, quad.texture);
}

void DrawList2D::addRect(const Rect& rect, const Color& colour) { addQuad({rect, nullptr, {}, colour}); }

void DrawList2D::addImage(const Rect& rect, const Texture& texture, const Color& colour, const Rect& uv) {
    addQuad({rect, &texture, uv, colour});
}

void DrawList2D::addSliced(const Rect& rect, const Texture& texture, const Vec4& border, const Color& colour,
                           float borderScale, const Rect& uv) {
    // Border widths on screen, shrunk together when the rect is smaller than both borders.
    float left = border.x * borderScale;
    float top = border.y * borderScale;
    float right = border.z * borderScale;
    float bottom = border.w * borderScale;
    // Shrinking both sides by one factor keeps their proportion. Borders of 20 and 20 in a width
    // of 30 get k 0.75 and become 15 each, leaving a middle column of zero width that is skipped
    // below.
    if (left + right > rect.width && left + right > 0.0f) {
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.height && top + bottom > 0.0f) {
        float k = rect.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    float tw = static_cast<float>(texture.width());
    float th = static_cast<float>(texture.height());
    // Texture cuts use the border in texels, without borderScale or the shrinking above, so
    // corners show the same part of the image at any size. A border of 8 in a 64 texel texture
    // cuts 0.125 in from the edge of uv.
    const float us[4] = {uv.x, uv.x + border.x / tw, uv.x + uv.width - border.z / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y / th, uv.y + uv.height - border.w / th, uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 0.0f || part.height <= 0.0f) continue;
            Rect partUv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            addQuad({part, &texture, partUv, colour});
        }
    }
}

Vec2 DrawList2D::addText(Font& font, std::string_view utf8, Vec2 origin, const Color& colour) {
    // The ascent is the distance from the top of the line box down to its baseline.
    return addTextAtBaseline(font, utf8, {origin.x, origin.y + font.ascent()}, colour);
}

Vec2 DrawList2D::addTextAtBaseline(Font& font, std::string_view utf8, Vec2 baseline, const Color& colour) {
    Vec2 pen = baseline;
    float widest = 0.0f;
    int lines = 1;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = utf8::next(utf8, i);
        if (cp == '\n') {
            // The width has to be taken before the pen returns to the left edge.
            widest = std::max(widest, pen.x - baseline.x);
            pen = {baseline.x, pen.y + font.lineHeight()};
            // Forgetting the last character prevents kerning across the line break.
            previous = 0;
            ++lines;
            continue;
        }
        if (previous) pen.x += font.kerning(previous, cp);
        const Font::Glyph& g = font.glyph(cp);
        // Glyphs without a bitmap, such as a space, draw nothing but still advance the pen below.
        if (g.atlasRect.z > 0) {
            // Whole-pixel glyph corners keep small text sharp when nothing is transformed.
            Vec2 at = pen + g.bearing;
            // Rounds the drawn corner only. The pen keeps its fraction, so rounding errors do not
            // add up along the line.
            if (isIdentity(transform_)) at = glm::floor(at + 0.5f);
            const Texture& atlas = font.atlas();
            // Read after glyph(), which can enlarge the atlas while adding this character.
            float aw = static_cast<float>(atlas.width());
            float ah = static_cast<float>(atlas.height());
            Rect uv{g.atlasRect.x / aw, g.atlasRect.y / ah, g.atlasRect.z / aw, g.atlasRect.w / ah};
            addQuad({{at.x, at.y, g.size.x, g.size.y}, &atlas, uv, colour});
        }
        pen.x += g.advance;
        previous = cp;
    }
    // Counts the last line, which has no line break to do it. Empty text gives width 0 and the
    // height of one line.
    widest = std::max(widest, pen.x - baseline.x);
    return {widest, lines * font.lineHeight()};
}

}  // namespace host
