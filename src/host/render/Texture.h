#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/render/GpuResource.h"

namespace host {

// A 2D image held in CPU memory and uploaded by the renderer when first drawn (and again after
// each edit). Works headless: sizes and pixels never need GL. A texture may have a painter that
// fills its pixels at their first read, so one only measured (by the null renderer) is never
// painted.
class Texture final : public Object {
public:
    // Writes every pixel (width * height * bytesPerPixel bytes, zeroed) of the texture given.
    using Painter = std::function<void(const Texture&, std::vector<std::uint8_t>&)>;

    enum class Format { Rgba8, Alpha8 };  // Alpha8: one byte per pixel, sampled as white * a
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };

    Texture(int width, int height, Format format = Format::Rgba8);

    // Loads a PNG/JPEG/TGA file; null (and a log line) when it cannot be read.
    static std::shared_ptr<Texture> loadFile(const std::string& path);
    // A 1x1 texture of one colour (components 0..1).
    static std::shared_ptr<Texture> solid(const Color& colour);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    int bytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }

    // Row 0 is the top row of the image.
    const std::vector<std::uint8_t>& pixels() const {
        if (painter_) paint();
        return pixels_;
    }
    std::vector<std::uint8_t>& editPixels();           // marks the texture changed
    void setPixel(int x, int y, const Color& colour);  // colour 0..1; Alpha8 keeps alpha
    // The bytes setPixel writes for a colour, at one pixel of a buffer in this format.
    static void encode(const Color& colour, Format format, std::uint8_t* at);
    Color pixel(int x, int y) const;
    // Grows the image to a larger size keeping the old pixels at the top-left.
    void resize(int width, int height);

    // Pixels are painted at their first read or edit (replacing an earlier painter's).
    void setPainter(Painter painter);
    // The painter not yet run, taken away (null when the pixels are painted).
    Painter takePainter();
    bool painted() const { return !painter_; }

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

    // Bumped by each edit; the renderer re-uploads when it differs from its copy's.
    std::uint64_t version() const { return version_; }

    // Backend copy (see GpuResource); only render backends use these.
    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

private:
    void paint() const;

    int width_;
    int height_;
    Format format_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace host
