/*
 * Loads a font at one pixel size through FreeType and supplies metrics, kerning and glyph images.
 * glyph() rasterises a character on first use, asks place() for room in this font's single-channel
 * atlas, copies the pixels in and keeps the result for later calls. Measuring goes through glyph()
 * as well, so it can also fill the atlas. A font without a face still works, with estimated
 * metrics and no images.
 */
#include "host/render/Font.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "host/core/Log.h"
#include "host/render/Utf8.h"

namespace host {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        // The face belongs to the library, so it goes first. The null tests let this run after a
        // load that stopped halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

constexpr int kAtlasWidth = 512;       // px
constexpr int kAtlasMaxHeight = 4096;  // px
constexpr int kPadding = 1;            // px between glyphs, so linear filtering never bleeds

// FreeType gives these values in 1/64 px, so 96 is 1.5 px.
float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

std::shared_ptr<Font> Font::load(const std::string& path, int pixelSize) {
    // Owned from the start, so each early return below releases what was opened.
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        log::error("FreeType cannot start");
        return nullptr;
    }
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
        log::error("cannot read font {}", path);
        return nullptr;
    }
    // Width 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log::error("font {} has no size {}", path, pixelSize);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(face), pixelSize));
}

Font& Font::standard(int pixelSize, bool bold) {
    static std::map<std::pair<int, bool>, std::shared_ptr<Font>> cache;
    // Clamping before the look-up lets sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = cache[{pixelSize, bold}];
    if (!slot) {
        slot = load(bold ? boldPath : regularPath, pixelSize);
        if (!slot) slot = load(regularPath, pixelSize);
        if (!slot) {
            log::error("no usable font: text will not show");
            // The faceless font is cached too, so loading is not tried again on each call, and
            // callers get a valid reference.
            slot = std::shared_ptr<Font>(new Font(nullptr, pixelSize));
        }
    }
    return *slot;
}

Font::Font(std::unique_ptr<Face> face, int pixelSize)
    : face_(std::move(face)),
      pixelSize_(pixelSize),
      atlas_(std::make_shared<Texture>(kAtlasWidth, 128, Texture::Format::Alpha8)) {
    atlas_->setName("font atlas");
    if (face_) {
        const FT_Size_Metrics& m = face_->face->size->metrics;
        ascent_ = fromFixed(m.ascender);
        // FreeType's descender is negative below the baseline; descent_ is kept as a positive
        // distance.
        descent_ = -fromFixed(m.descender);
        lineHeight_ = fromFixed(m.height);
    } else {
        ascent_ = pixelSize * 0.8f;
        descent_ = pixelSize * 0.2f;
        lineHeight_ = static_cast<float>(pixelSize);
    }
}

Font::~Font() = default;

// Packs glyphs left to right on shelves, each as high as its tallest glyph, and opens a new shelf
// below when the row is full. Returns false when the glyph cannot fit.
bool Font::place(int w, int h, glm::ivec2& at) {
    if (shelfX_ + w + kPadding > atlas_->width()) {
        shelfX_ = kPadding;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (w + 2 * kPadding > atlas_->width()) return false;
    while (shelfY_ + h + kPadding > atlas_->height()) {
        if (atlas_->height() * 2 > kAtlasMaxHeight) return false;
        // Doubling only the height leaves the pixel positions already handed out unchanged. From
        // 128 px it can reach 4096; a further doubling is refused.
        atlas_->resize(atlas_->width(), atlas_->height() * 2);
    }
    at = {shelfX_, shelfY_};
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::glyph(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) return found->second;
    // The entry exists before rasterising, so a character that fails to load is remembered as an
    // empty glyph and not tried again.
    Glyph& g = glyphs_[codepoint];
    if (!face_) {
        g.advance = pixelSize_ * 0.5f;
        return g;
    }
    FT_Face face = face_->face;
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) return g;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    g.advance = fromFixed(face->glyph->advance.x);
    g.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows)};
    // bitmap_top counts upwards from the baseline while y grows downwards here, so 14 becomes -14
    // and the image starts 14 px above the baseline.
    g.bearing = {static_cast<float>(face->glyph->bitmap_left), -static_cast<float>(face->glyph->bitmap_top)};
    int w = static_cast<int>(bitmap.width);
    int h = static_cast<int>(bitmap.rows);
    glm::ivec2 at;
    // With no pixels or no room the advance stays, so the text keeps its spacing; atlasRect is
    // left unset and addTextAtBaseline() draws nothing.
    if (w == 0 || h == 0 || !place(w, h, at)) {
        g.size = Vec2(0.0f);
        return g;
    }
    g.atlasRect = {at.x, at.y, w, h};
    std::vector<std::uint8_t>& pixels = atlas_->editPixels();
    for (int row = 0; row < h; ++row) {
        // Source rows lie pitch bytes apart, which can be more than w, and target rows one atlas
        // width apart, so rows are copied singly.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(src, w, pixels.begin() + static_cast<std::size_t>(at.y + row) * atlas_->width() + at.x);
    }
    return g;
}

float Font::kerning(char32_t left, char32_t right) const {
    if (!face_ || !FT_HAS_KERNING(face_->face)) return 0.0f;
    FT_Vector delta{};
    // Kerning is looked up by glyph index, not by character code.
    FT_UInt a = FT_Get_Char_Index(face_->face, left);
    FT_UInt b = FT_Get_Char_Index(face_->face, right);
    if (FT_Get_Kerning(face_->face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return fromFixed(delta.x);
}

// Adds kerning and advances as addTextAtBaseline() does, so the measured and drawn widths of a
// line agree. Stops at the first line break.
float Font::measure(std::string_view utf8) {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = utf8::next(utf8, i);
        if (cp == '\n') break;
        if (previous) width += kerning(previous, cp);
        width += glyph(cp).advance;
        previous = cp;
    }
    return width;
}

Vec2 Font::measureLines(std::string_view utf8) {
    float widest = 0.0f;
    int lines = 1;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        // When no break remains, npos as the length takes the rest of the text. A trailing break
        // counts as one more, empty line: "a\n" measures two lines high.
        widest = std::max(widest, measure(utf8.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++lines;
    }
    return {widest, lines * lineHeight_};
}

}  // namespace host
