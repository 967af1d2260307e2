/*
 * Paints small textures from formulas and hands them out by name. get looks in a cache, then in
 * the table from makers, and runs the matching function at the first request; later callers share
 * that texture. Apart from plain white, the makers go through paint with a function from pixel to
 * colour, using the noise helpers for surfaces and band for round marks. The noise depends on
 * position and seed alone, so a texture comes out the same each time.
 */
#include "host/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace host {

namespace {

// Deterministic value noise in 0..1 with wrap-around period so tiles repeat seamlessly.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, which is well defined; the same products in int would
    // not be.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits divided by 65535 reach both 0 and 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float valueNoise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - x0;
    float fy = y - y0;
    auto at = [&](int i, int j) {
        // The second modulo handles negative indices, since % keeps the sign: -1 with period 4
        // becomes 3. Index 4 becomes 0, so the last cell blends into the first.
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Smoothstep has zero slope at both ends, which hides creases at cell borders: 0.25 becomes
    // about 0.156 and 0.5 stays.
    float sx = fx * fx * (3 - 2 * fx);
    float sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octave noise over a square tile of the given size.
float fractal(int px, int py, int size, int baseCells, int octaves, int seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // The tile spans exactly cells lattice cells, which is also the period, so each octave
        // joins up at the tile's edge. For size 256 and 4 cells, pixel 64 falls on x = 1. The
        // shifted seed gives each octave its own pattern.
        sum += weight * valueNoise(px * cells / static_cast<float>(size), py * cells / static_cast<float>(size), cells,
                                   seed + o);
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that restores the 0..1 range.
    // octaves must be at least 1.
    return sum / total;
}

std::shared_ptr<Texture> paint(int w, int h, Texture::Wrap wrap, const std::function<Color(int, int)>& colourAt) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, colourAt(x, y));
    t->wrap = wrap;
    // Mipmaps follow the wrap mode, so a maker that wants otherwise must set them after paint
    // returns, as checker does.
    t->mipmaps = wrap == Texture::Wrap::Repeat;
    return t;
}

// t is clamped here, so callers may pass values outside 0..1, as terrain does.
Color mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Coverage of a ring or disc edge, antialiased over one pixel.
float band(float distance, float inner, float outer) {
    // Distances are in pixels and coverage is one half exactly at inner and outer. An inner of -1
    // makes the first factor 1 for every distance from 0 up, which turns the ring into a filled
    // disc.
    return std::clamp(distance - inner + 0.5f, 0.0f, 1.0f) * std::clamp(outer - distance + 0.5f, 0.0f, 1.0f);
}

using Maker = std::function<std::shared_ptr<Texture>()>;

const std::map<std::string, Maker, std::less<>>& makers() {
    // The transparent comparator lets get look up a string_view without building a string.
    static const std::map<std::string, Maker, std::less<>> table = {
        {"white", [] { return Texture::solid(Color(1.0f)); }},
        {"trackBelt",
         [] {
             // Tread bars across the belt; the belt runs along u.
             return paint(64, 32, Texture::Wrap::Repeat, [](int x, int y) {
                 // Bars take 6 of every 16 pixels, and 16 divides the width of 64, so the pattern
                 // continues across the tile's edge.
                 float bar = (x % 16) < 6 ? 1.0f : 0.0f;
                 float edge = (y < 3 || y > 28) ? 0.6f : 1.0f;
                 float grit = 0.85f + 0.15f * hash(x, y, 7);
                 return Color(Vec3(0.12f + 0.18f * bar) * edge * grit, 1.0f);
             });
         }},
        {"terrain",
         [] {
             return paint(256, 256, Texture::Wrap::Repeat, [](int x, int y) {
                 float n = fractal(x, y, 256, 4, 5, 11);
                 float patch = fractal(x, y, 256, 2, 3, 23);
                 Color grass = mix(Color(0.22f, 0.40f, 0.14f, 1), Color(0.36f, 0.52f, 0.20f, 1), n);
                 Color dirt = mix(Color(0.40f, 0.32f, 0.22f, 1), Color(0.52f, 0.43f, 0.30f, 1), n);
                 // Pure grass up to a patch value of 0.55, pure dirt from about 0.717, and a blend
                 // between.
                 return mix(grass, dirt, (patch - 0.55f) * 6.0f);
             });
         }},
        {"grass",
         [] {
             return paint(128, 128, Texture::Wrap::Repeat, [](int x, int y) {
                 return mix(Color(0.20f, 0.38f, 0.12f, 1), Color(0.38f, 0.55f, 0.22f, 1), fractal(x, y, 128, 8, 4, 31));
             });
         }},
        {"dirt",
         [] {
             return paint(128, 128, Texture::Wrap::Repeat, [](int x, int y) {
                 return mix(Color(0.36f, 0.28f, 0.19f, 1), Color(0.55f, 0.45f, 0.32f, 1), fractal(x, y, 128, 8, 4, 37));
             });
         }},
        {"camouflage",
         [] {
             // Blotches in greys; the material colour gives the hue.
             return paint(128, 128, Texture::Wrap::Repeat, [](int x, int y) {
                 float n = fractal(x, y, 128, 4, 3, 41);
                 // Fixed steps, not a blend, give the blotches sharp borders.
                 float shade = n < 0.42f ? 0.7f : (n < 0.58f ? 0.88f : 1.0f);
                 return Color(Vec3(shade * (0.95f + 0.05f * hash(x, y, 3))), 1.0f);
             });
         }},
        {"concrete",
         [] {
             return paint(128, 128, Texture::Wrap::Repeat, [](int x, int y) {
                 float n = fractal(x, y, 128, 16, 3, 53);
                 // Joints at 0 and 64 make two slabs each way; the one at 0 also parts this tile
                 // from its neighbour.
                 float seam = (x % 64 == 0 || y % 64 == 0) ? 0.75f : 1.0f;
                 return Color(Vec3((0.55f + 0.2f * n) * seam), 1.0f);
             });
         }},
        {"crate",
         [] {
             return paint(64, 64, Texture::Wrap::Repeat, [](int x, int y) {
                 // A border 6 pixels wide and one diagonal brace 7 pixels across.
                 bool frame = x < 6 || y < 6 || x > 57 || y > 57 || std::abs(x - y) < 4;
                 // The noise is stretched four times longer along y than along x, which gives
                 // streaks like wood grain.
                 float grain = 0.85f + 0.15f * valueNoise(x / 3.0f, y / 12.0f, 64, 61);
                 Color wood(0.55f * grain, 0.38f * grain, 0.20f * grain, 1.0f);
                 // The factor 0.7 also scales alpha, so 0.3 is added back to keep the frame
                 // opaque.
                 return frame ? wood * 0.7f + Color(0, 0, 0, 0.3f) : wood;
             });
         }},
        {"crosshair",
         [] {
             auto t = paint(64, 64, Texture::Wrap::Clamp, [](int x, int y) {
                 // Measuring from pixel centres puts columns 31 and 32 at -0.5 and 0.5, so the
                 // mark is symmetric.
                 float dx = x + 0.5f - 32.0f;
                 float dy = y + 0.5f - 32.0f;
                 float d = std::sqrt(dx * dx + dy * dy);
                 float a = band(d, 20.0f, 23.0f);
                 // The arms are two pixels wide and run from 8 to 30, crossing the ring and
                 // leaving a gap around the centre dot.
                 bool arm = (std::abs(dx) < 1.5f && std::abs(dy) > 8.0f && std::abs(dy) < 30.0f) ||
                            (std::abs(dy) < 1.5f && std::abs(dx) > 8.0f && std::abs(dx) < 30.0f);
                 if (arm) a = 1.0f;
                 if (d < 2.0f) a = 1.0f;
                 return Color(1.0f, 1.0f, 1.0f, a);
             });
             return t;
         }},
        {"radarDot",
         [] {
             return paint(16, 16, Texture::Wrap::Clamp, [](int x, int y) {
                 float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
                 return Color(1.0f, 1.0f, 1.0f, band(d, -1.0f, 6.5f));
             });
         }},
        {"radarBackground",
         [] {
             return paint(256, 256, Texture::Wrap::Clamp, [](int x, int y) {
                 float dx = x + 0.5f - 128.0f;
                 float dy = y + 0.5f - 128.0f;
                 float d = std::sqrt(dx * dx + dy * dy);
                 float disc = band(d, -1.0f, 126.0f);
                 float lines = std::max({band(d, 124.0f, 127.0f), band(d, 84.0f, 86.0f), band(d, 42.0f, 44.0f),
                                         (std::abs(dx) < 1.0f || std::abs(dy) < 1.0f) ? 1.0f : 0.0f});
                 // Both alphas carry the factor disc, so the cross lines vanish outside the circle
                 // although they are computed out to the tile's edge.
                 Color fill(0.05f, 0.18f, 0.08f, 0.55f * disc);
                 return mix(fill, Color(0.35f, 0.9f, 0.45f, 0.9f * disc), lines);
             });
         }},
        {"compass",
         [] {
             // An arrow pointing up (north) over a thin ring.
             return paint(128, 128, Texture::Wrap::Clamp, [](int x, int y) {
                 float dx = x + 0.5f - 64.0f;
                 float dy = y + 0.5f - 64.0f;
                 float d = std::sqrt(dx * dx + dy * dy);
                 float ring = band(d, 58.0f, 61.0f);
                 // The tip is at dy = -56 and each side widens by 0.3 pixels a row, to about 11 at
                 // the base.
                 bool arrow = dy > -56.0f && dy < -20.0f && std::abs(dx) < (56.0f + dy) * 0.3f + 0.5f;
                 float a = std::max(ring, arrow ? 1.0f : 0.0f);
                 return Color(1.0f, arrow ? 0.3f : 1.0f, arrow ? 0.3f : 1.0f, a);
             });
         }},
        {"particle",
         [] {
             return paint(32, 32, Texture::Wrap::Clamp, [](int x, int y) {
                 float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f) / 16.0f;
                 // Alpha reaches 0 at the tile's edge, so a quad shows no square outline. Squaring
                 // it concentrates the glow: halfway out it is 0.25.
                 float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                 return Color(1.0f, 1.0f, 1.0f, a * a);
             });
         }},
        {"checker",
         [] {
             auto t = paint(8, 8, Texture::Wrap::Repeat, [](int x, int y) {
                 return ((x + y) % 2) ? Color(0.8f, 0.8f, 0.8f, 1) : Color(0.3f, 0.3f, 0.3f, 1);
             });
             // Each square is a single pixel, so smoothing or mipmaps would blur the pattern to
             // grey.
             t->filter = Texture::Filter::Nearest;
             t->mipmaps = false;
             return t;
         }},
    };
    return table;
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    auto cached = cache.find(name);
    if (cached != cache.end()) return cached->second;
    auto maker = makers().find(name);
    // An unknown name gives null and isn't cached.
    if (maker == makers().end()) return nullptr;
    std::shared_ptr<Texture> texture = maker->second();
    texture->setName(std::string(name));
    // The cache's own reference keeps the texture alive for the rest of the run, and an edit by
    // one holder shows for all.
    cache.emplace(std::string(name), texture);
    return texture;
}

const std::vector<std::string>& ProceduralTextures::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        // The map is sorted, so the names come out in alphabetical order.
        for (const auto& [name, maker] : makers()) out.push_back(name);
        return out;
    }();
    return list;
}

}  // namespace host
