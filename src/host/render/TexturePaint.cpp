/*
 * Builds tileable noise in layers and turns per-texel colour functions into deferred texture
 * painters. The hash gives lattice values, value noise blends four of them, and fractal sums
 * octaves of that noise.
 */
#include "host/render/TexturePaint.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
std::uint64_t painted = 0;
}  // namespace

float TexturePaint::hash(int x, int y, int seed) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float TexturePaint::valueNoise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - x0;
    float fy = y - y0;
    auto at = [&](int i, int j) {
        // The second modulo brings negative cells into range: with period 4, cell -1 gives -1,
        // then 3. The period must not be zero.
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Smoothstep weights have zero slope at both ends, so no crease shows at cell borders.
    float sx = fx * fx * (3 - 2 * fx);
    float sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float TexturePaint::fractal(int px, int py, int size, int baseCells, int octaves, int seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // Passing cells as the period too makes each octave tile across size texels.
        sum += weight * valueNoise(px * cells / static_cast<float>(size), py * cells / static_cast<float>(size), cells,
                                   seed + o);
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    // Dividing by the weights used keeps the result in 0..1: three octaves total 0.875. At least
    // one octave is needed.
    return sum / total;
}

std::shared_ptr<Texture> TexturePaint::paint(int w, int h, Texture::Wrap wrap,
                                             const std::function<Color(int, int)>& colourAt) {
    auto t = std::make_shared<Texture>(w, h);
    // Captures colourAt by copy because the painter runs after this call has returned.
    t->setPainter([colourAt](const Texture& texture, std::vector<std::uint8_t>& pixels) {
        // Counts painter runs, so texels loaded from a cache instead do not add to it.
        ++painted;
        const int bytes = texture.bytesPerPixel();
        std::uint8_t* at = pixels.data();
        for (int y = 0; y < texture.height(); ++y)
            for (int x = 0; x < texture.width(); ++x, at += bytes)
                Texture::encode(colourAt(x, y), texture.format(), at);
    });
    t->wrap = wrap;
    t->mipmaps = wrap == Texture::Wrap::Repeat;
    return t;
}

std::uint64_t TexturePaint::paintedCount() { return painted; }

Color TexturePaint::mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float TexturePaint::band(float distance, float inner, float outer) {
    // Each edge ramps over one unit centred on it: with inner 4 and outer 6, distance 3.5 gives 0,
    // 4 gives 0.5 and 5 gives 1.
    return std::clamp(distance - inner + 0.5f, 0.0f, 1.0f) * std::clamp(outer - distance + 0.5f, 0.0f, 1.0f);
}

}  // namespace host
