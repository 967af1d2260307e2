#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/Math.h"

namespace host {

class Font;
class Texture;

// Every Rect below is in screen pixels with (x, y) its top-left corner and y growing downwards;
// uv rects use the same orientation in texture space (0..1, (0, 0) the image's top-left).
struct Quad2D {
    Rect rect;                         // px
    const Texture* texture = nullptr;  // null: solid colour
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};   // part of the texture
    Color colour{1.0f};                // multiplies the texture
    float rotation = 0.0f;             // degrees, clockwise on screen, about pivot
    Vec2 pivot{0.0f};                  // px
};

struct Vertex2D {
    Vec2 position;  // px, y down
    Vec2 uv;
    Color colour;
};

// One batch: consecutive quads sharing a texture and a clip rectangle.
struct DrawCommand2D {
    const Texture* texture = nullptr;
    std::optional<Rect> clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A frame's list of 2D quads in screen pixels, in draw order (later quads cover earlier ones).
// Quads are turned into vertices at once, under the current transform and clip; consecutive
// quads with the same texture and clip share one draw command. Textures are held by pointer
// and must live until the list is drawn (the end of the frame).
class DrawList2D final {
public:
    void clear();
    bool empty() const { return commands_.empty(); }

    void addQuad(const Quad2D& quad);
    void addRect(const Rect& rect, const Color& colour);
    void addImage(const Rect& rect, const Texture& texture, const Color& colour = Color(1.0f),
                  const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Nine-patch: border = left, top, right, bottom in texels of the texture; the corners keep
    // their size times borderScale, edges stretch one way and the centre both ways.
    void addSliced(const Rect& rect, const Texture& texture, const Color& border, const Color& colour = Color(1.0f),
                   float borderScale = 1.0f, const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // One line of text (a '\n' starts a new line at origin.x); origin is the top-left of the
    // first line box. Returns the size drawn (widest line, lines * line height), px.
    Vec2 addText(Font& font, std::string_view utf8, Vec2 origin, const Color& colour);
    // Same with origin on the baseline of the first line.
    Vec2 addTextAtBaseline(Font& font, std::string_view utf8, Vec2 baseline, const Color& colour);

    // Clip rectangles nest: each push intersects with the current one.
    void pushClip(const Rect& rect);
    void popClip();
    std::optional<Rect> currentClip() const;

    // An affine 2D transform applied to every later vertex (after a quad's own rotation).
    void pushTransform(const Mat3& transform);
    void popTransform();
    const Mat3& currentTransform() const { return transform_; }
    // Clockwise rotation on screen by degrees about a pivot, px.
    static Mat3 rotationAbout(Vec2 pivot, float degrees);

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    void emit(const Vec2 corners[4], const Rect& uv, const Color& colour, const Texture* texture);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> clips_;
    std::vector<Mat3> transforms_;
    Mat3 transform_{1.0f};
};

}  // namespace host
