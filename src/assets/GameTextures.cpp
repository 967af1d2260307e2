/*
 * Registers recipes for ground, prop, tank and screen textures computed texel by texel. Surface
 * recipes mix or shade colours with noise and repeat at their edges; screen shapes measure the
 * distance from the centre, turn it into alpha with band and clamp at their edges. The size is
 * written again inside many colour functions, as a centre or a noise size, so it must be changed
 * in both places.
 */
#include "assets/GameTextures.h"

#include <algorithm>
#include <cmath>

#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

using host::Color;
using host::Texture;
using host::TexturePaint;
using host::Vec3;

namespace {

std::shared_ptr<Texture> tile(int size, const std::function<Color(int, int)>& colourAt) {
    return TexturePaint::paint(size, size, Texture::Wrap::Repeat, colourAt);
}

// Clamping keeps filtering at one edge from picking up texels of the opposite edge, which
// repeating would allow.
std::shared_ptr<Texture> badge(int size, const std::function<Color(int, int)>& colourAt) {
    return TexturePaint::paint(size, size, Texture::Wrap::Clamp, colourAt);
}

// A ground tile: two tones mixed by octave noise.
std::shared_ptr<Texture> ground(const Color& low, const Color& high, int cells, int seed) {
    // Captures by value, so the colour function holds its own copies of the two colours.
    return tile(128, [=](int x, int y) {
        return TexturePaint::mix(low, high, TexturePaint::fractal(x, y, 128, cells, 4, seed));
    });
}

}  // namespace

void registerGameTextures() {
    using host::TextureLibrary;
    TextureLibrary::add("textures/trackBelt", [] {
        // Tread bars across the belt; the belt runs along u.
        return TexturePaint::paint(64, 32, Texture::Wrap::Repeat, [](int x, int y) {
            // Bars repeat every 16 texels, 6 light and 10 dark, so four fit the width of 64 and
            // the belt joins up with itself.
            float bar = (x % 16) < 6 ? 1.0f : 0.0f;
            // Darkens three rows on either side: 0 to 2 and 29 to 31.
            float edge = (y < 3 || y > 28) ? 0.6f : 1.0f;
            float grit = 0.85f + 0.15f * TexturePaint::hash(x, y, 7);
            return Color(Vec3(0.12f + 0.18f * bar) * edge * grit, 1.0f);
        });
    });
    TextureLibrary::add("textures/terrain", [] {
        return tile(256, [](int x, int y) {
            float n = TexturePaint::fractal(x, y, 256, 4, 5, 11);
            float patch = TexturePaint::fractal(x, y, 256, 2, 3, 23);
            Color grass = TexturePaint::mix(Color(0.22f, 0.40f, 0.14f, 1), Color(0.36f, 0.52f, 0.20f, 1), n);
            Color dirt = TexturePaint::mix(Color(0.40f, 0.32f, 0.22f, 1), Color(0.52f, 0.43f, 0.30f, 1), n);
            // Dirt begins where the patch noise passes 0.55 and covers fully at about 0.72; the
            // steep factor keeps the border narrow.
            return TexturePaint::mix(grass, dirt, (patch - 0.55f) * 6.0f);
        });
    });
    TextureLibrary::add("textures/grass", [] {
        return ground({0.20f, 0.38f, 0.12f, 1}, {0.38f, 0.55f, 0.22f, 1}, 8, 31);
    });
    TextureLibrary::add("textures/dirt", [] {
        return ground({0.36f, 0.28f, 0.19f, 1}, {0.55f, 0.45f, 0.32f, 1}, 8, 37);
    });
    TextureLibrary::add("textures/sand", [] {
        return ground({0.72f, 0.62f, 0.42f, 1}, {0.86f, 0.77f, 0.56f, 1}, 8, 43);
    });
    TextureLibrary::add("textures/snow", [] {
        return ground({0.80f, 0.84f, 0.90f, 1}, {0.96f, 0.97f, 1.00f, 1}, 8, 47);
    });
    TextureLibrary::add("textures/camouflage", [] {
        // Blotches in greys; the material colour gives the hue.
        return tile(128, [](int x, int y) {
            float n = TexturePaint::fractal(x, y, 128, 4, 3, 41);
            // Hard steps instead of a mix give the blotches sharp outlines: 0.41 is dark, 0.5
            // middle and 0.6 light.
            float shade = n < 0.42f ? 0.7f : (n < 0.58f ? 0.88f : 1.0f);
            return Color(Vec3(shade * (0.95f + 0.05f * TexturePaint::hash(x, y, 3))), 1.0f);
        });
    });
    TextureLibrary::add("textures/concrete", [] {
        return tile(128, [](int x, int y) {
            float n = TexturePaint::fractal(x, y, 128, 16, 3, 53);
            float seam = (x % 64 == 0 || y % 64 == 0) ? 0.75f : 1.0f;
            return Color(Vec3((0.55f + 0.2f * n) * seam), 1.0f);
        });
    });
    TextureLibrary::add("textures/crate", [] {
        return tile(64, [](int x, int y) {
            // A border of 6 texels on all four sides (0 to 5 and 58 to 63) and one diagonal plank.
            bool frame = x < 6 || y < 6 || x > 57 || y > 57 || std::abs(x - y) < 4;
            // Dividing y by 12 and x by 3 stretches the grain to four times its width along y.
            float grain = 0.85f + 0.15f * TexturePaint::valueNoise(x / 3.0f, y / 12.0f, 64, 61);
            Color wood(0.55f * grain, 0.38f * grain, 0.20f * grain, 1.0f);
            // The multiplication also takes alpha down to 0.7; adding 0.3 brings it back to 1, so
            // the frame stays opaque.
            return frame ? wood * 0.7f + Color(0, 0, 0, 0.3f) : wood;
        });
    });
    TextureLibrary::add("textures/crosshair", [] {
        return badge(64, [](int x, int y) {
            // Half a texel is added to measure from texel centres: 31 gives -0.5 and 32 gives 0.5,
            // so the shape is symmetric.
            float dx = x + 0.5f - 32.0f;
            float dy = y + 0.5f - 32.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = TexturePaint::band(d, 20.0f, 23.0f);
            // Arms two texels wide that cross the ring but leave the middle open around the dot.
            bool arm = (std::abs(dx) < 1.5f && std::abs(dy) > 8.0f && std::abs(dy) < 30.0f) ||
                       (std::abs(dy) < 1.5f && std::abs(dx) > 8.0f && std::abs(dx) < 30.0f);
            if (arm || d < 2.0f) a = 1.0f;
            return Color(1.0f, 1.0f, 1.0f, a);
        });
    });
    TextureLibrary::add("textures/radarDot", [] {
        return badge(16, [](int x, int y) {
            // A distance is never below 0, so an inner edge of -1 leaves no hole and the band
            // becomes a filled disc.
            float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
            return Color(1.0f, 1.0f, 1.0f, TexturePaint::band(d, -1.0f, 6.5f));
        });
    });
    TextureLibrary::add("textures/radarBackground", [] {
        return badge(256, [](int x, int y) {
            float dx = x + 0.5f - 128.0f;
            float dy = y + 0.5f - 128.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float disc = TexturePaint::band(d, -1.0f, 126.0f);
            // Takes the strongest of three rings, at about a third, two thirds and the full
            // radius, and the cross lines, so crossings do not add up beyond 1.
            float lines = std::max({TexturePaint::band(d, 124.0f, 127.0f), TexturePaint::band(d, 84.0f, 86.0f),
                                    TexturePaint::band(d, 42.0f, 44.0f),
                                    (std::abs(dx) < 1.0f || std::abs(dy) < 1.0f) ? 1.0f : 0.0f});
            Color fill(0.05f, 0.18f, 0.08f, 0.55f * disc);
            // Both colours carry the disc in their alpha, which cuts the cross lines off at the
            // rim.
            return TexturePaint::mix(fill, Color(0.35f, 0.9f, 0.45f, 0.9f * disc), lines);
        });
    });
    TextureLibrary::add("textures/compass", [] {
        // An arrow pointing up (north) over a thin ring.
        return badge(128, [](int x, int y) {
            float dx = x + 0.5f - 64.0f;
            float dy = y + 0.5f - 64.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float ring = TexturePaint::band(d, 58.0f, 61.0f);
            // A triangle with its tip at dy = -56, growing to a half-width of 11.3 near dy = -20;
            // the 0.5 keeps the tip from vanishing between texel centres.
            bool arrow = dy > -56.0f && dy < -20.0f && std::abs(dx) < (56.0f + dy) * 0.3f + 0.5f;
            float a = std::max(ring, arrow ? 1.0f : 0.0f);
            return Color(1.0f, arrow ? 0.3f : 1.0f, arrow ? 0.3f : 1.0f, a);
        });
    });
    TextureLibrary::add("textures/checker", [] {
        auto t = TexturePaint::paint(8, 8, Texture::Wrap::Repeat, [](int x, int y) {
            return ((x + y) % 2) ? Color(0.8f, 0.8f, 0.8f, 1) : Color(0.3f, 0.3f, 0.3f, 1);
        });
        // Nearest filtering without mipmaps keeps the squares of this 8 by 8 image sharp when it
        // is enlarged or seen from afar.
        t->filter = Texture::Filter::Nearest;
        t->mipmaps = false;
        return t;
    });
}
