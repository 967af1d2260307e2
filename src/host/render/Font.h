#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/render/Texture.h"

namespace host {

// One TrueType face at one pixel size, rasterised by FreeType into a glyph atlas (an Alpha8
// Texture) on first use of each character. Metrics and measuring need no GL, so layout works
// headless. Text is UTF-8; unknown characters use the face's missing-glyph box.
class Font final {
public:
    struct Glyph {
        Vec2 size{0.0f};          // px, bitmap size
        Vec2 bearing{0.0f};       // px, from the pen (on the baseline) to the bitmap's top-left, y down
        float advance = 0.0f;     // px, pen move after the glyph
        glm::ivec4 atlasRect{0};  // px in the atlas: x, y, width, height
    };

    static constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null (and a log line) when the file cannot be read as a font.
    static std::shared_ptr<Font> load(const std::string& path, int pixelSize);
    // DejaVu Sans (or Bold) at a pixel size (clamped to 4..256), cached for the run.
    static Font& standard(int pixelSize, bool bold = false);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }          // px above the baseline
    float descent() const { return descent_; }        // px below the baseline (positive)
    float lineHeight() const { return lineHeight_; }  // px from one baseline to the next

    const Glyph& glyph(char32_t codepoint);
    float kerning(char32_t left, char32_t right) const;  // px added to the advance

    // Width of one line (a '\n' ends the measure), px.
    float measure(std::string_view utf8);
    // Width of the widest line and height of all lines ('\n' separated), px.
    Vec2 measureLines(std::string_view utf8);

    // The glyph atlas: grows (doubling its height) when full.
    const Texture& atlas() const { return *atlas_; }

private:
    struct Face;
    Font(std::unique_ptr<Face> face, int pixelSize);
    bool place(int w, int h, glm::ivec2& at);

    std::unique_ptr<Face> face_;
    int pixelSize_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
};

}  // namespace host
