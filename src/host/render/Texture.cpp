/*
 * Keeps an image as rows of bytes in memory, filled at once or on first use by a painter function.
 * Setting a painter drops the buffer; the first pixel read, edit or real resize runs it once and
 * from then on the stored bytes count. Edits and growth raise version_, while lazy painting alone
 * does not.
 */
#include "host/render/Texture.h"

#include <algorithm>

#include <stb_image.h>

#include "host/core/Log.h"

namespace host {

namespace {

// Adding 0.5 rounds to nearest, as the cast truncates: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture::Texture(int width, int height, Format format)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0) {}

std::shared_ptr<Texture> Texture::loadFile(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb_image convert to four channels, so the copy below needs w * h * 4
    // bytes whatever channels reports.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        log::error("cannot read image {}: {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, texture->pixels_.begin());
    stbi_image_free(data);
    texture->setName(path);
    return texture;
}

std::shared_ptr<Texture> Texture::solid(const Color& colour) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->setPixel(0, 0, colour);
    texture->filter = Filter::Nearest;
    return texture;
}

void Texture::setPainter(Painter painter) {
    painter_ = std::move(painter);
    // A null painter leaves the current pixels in place.
    if (painter_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

Texture::Painter Texture::takePainter() {
    Painter painter = std::move(painter_);
    painter_ = nullptr;
    return painter;
}

void Texture::paint() const {
    // Detached before the call, so a painter that reads this texture gets the zeroed buffer
    // instead of starting itself again.
    const Painter painter = std::move(painter_);
    painter_ = nullptr;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
    painter(*this, pixels_);
}

std::vector<std::uint8_t>& Texture::editPixels() {
    if (painter_) paint();
    // Counted when the reference is handed out, so later writes through a kept reference go
    // unnoticed.
    ++version_;
    return pixels_;
}

void Texture::setPixel(int x, int y, const Color& colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (painter_) paint();
    ++version_;
    encode(colour, format_, &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()]);
}

void Texture::encode(const Color& colour, Format format, std::uint8_t* at) {
    if (format == Format::Alpha8) {
        at[0] = toByte(colour.a);
        return;
    }
    at[0] = toByte(colour.r);
    at[1] = toByte(colour.g);
    at[2] = toByte(colour.b);
    at[3] = toByte(colour.a);
}

// Coordinates outside the image read the nearest edge pixel, whereas setPixel ignores them. Alpha8
// reads as white with the stored alpha.
Color Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (painter_) paint();
    std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == Format::Alpha8) return {1.0f, 1.0f, 1.0f, pixels_[at] / 255.0f};
    return {pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f, pixels_[at + 3] / 255.0f};
}

void Texture::resize(int width, int height) {
    // Each side only grows: 64x64 asked for 32x128 becomes 64x128.
    width = std::max(width, width_);
    height = std::max(height, height_);
    if (width == width_ && height == height_) return;
    // Must run before the size changes, since paint() allocates from width_ and height_.
    if (painter_) paint();
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * height * bytesPerPixel(), 0);
    std::size_t oldRow = static_cast<std::size_t>(width_) * bytesPerPixel();
    std::size_t newRow = static_cast<std::size_t>(width) * bytesPerPixel();
    // Copied row by row because a wider image moves each row's start; the added area stays zero.
    for (int y = 0; y < height_; ++y) std::copy_n(pixels_.begin() + y * oldRow, oldRow, grown.begin() + y * newRow);
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    ++version_;
}

}  // namespace host
