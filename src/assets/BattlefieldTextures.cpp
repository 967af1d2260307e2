/*
 * Paints four repeating ground tiles from noise. A colour function turns a texel into a colour by
 * mixing two base tones and then laying patches, ripples or dots over them, and tile runs it over
 * the whole square. The layers use different seeds so that their patterns do not line up.
 */
#include "assets/BattlefieldTextures.h"

#include <cmath>

#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

using host::Color;
using host::TexturePaint;

namespace {

constexpr int kSize = 256;  // texels across a ground tile
constexpr float kPi = 3.14159265f;

// Passes the tile's own size to the noise, so the noise and the painted square must keep sharing
// kSize.
float noise(int x, int y, int cells, int octaves, int seed) {
    return TexturePaint::fractal(x, y, kSize, cells, octaves, seed);
}

std::shared_ptr<host::Texture> tile(const std::function<Color(int, int)>& colourAt) {
    return TexturePaint::paint(kSize, kSize, host::Texture::Wrap::Repeat, colourAt);
}

// Burnt fields: brown earth with black scorch patches and grey ash.
Color scorched(int x, int y) {
    const float soil = noise(x, y, 8, 4, 101);
    const float burn = noise(x, y, 3, 3, 103);
    const float ash = noise(x, y, 16, 2, 107);
    Color c = TexturePaint::mix({0.30f, 0.24f, 0.18f, 1}, {0.42f, 0.34f, 0.25f, 1}, soil);
    // The weight is 0 at a burn of 0.58 and 1 at 0.83, which gives scorch marks a soft border.
    c = TexturePaint::mix(c, {0.08f, 0.07f, 0.06f, 1}, (burn - 0.58f) * 4.0f);
    c = TexturePaint::mix(c, {0.46f, 0.44f, 0.42f, 1}, (ash - 0.74f) * 4.0f);
    return c * (0.92f + 0.08f * TexturePaint::hash(x, y, 109));
}

// Wind-combed sand: ripples across the tile, bent by noise, over warm two-tone sand.
Color dune(int x, int y) {
    const float bend = noise(x, y, 4, 3, 201);
    // Sixteen whole waves over 256 rows make a ripple 16 texels high and let the top and bottom
    // edges meet. A bend of 0.5 shifts the wave by one and a half ripples.
    const float ripple = 0.5f + 0.5f * std::sin((static_cast<float>(y) / kSize * 16.0f + bend * 3.0f) * 2.0f * kPi);
    const float tone = noise(x, y, 6, 4, 203);
    Color c = TexturePaint::mix({0.80f, 0.64f, 0.42f, 1}, {0.93f, 0.80f, 0.58f, 1}, tone);
    // Squaring narrows the dark bands: a full ripple gets weight 0.45, a half one only about 0.11.
    c = TexturePaint::mix(c, {0.70f, 0.54f, 0.35f, 1}, ripple * ripple * 0.45f);
    return c * (0.96f + 0.04f * TexturePaint::hash(x, y, 207));
}

// Summer meadow: two greens in patches, dry straw streaks and sparse flower dots.
Color meadow(int x, int y) {
    const float grass = noise(x, y, 10, 4, 301);
    const float patch = noise(x, y, 3, 3, 303);
    Color c = TexturePaint::mix({0.20f, 0.40f, 0.12f, 1}, {0.34f, 0.56f, 0.18f, 1}, grass);
    c = TexturePaint::mix(c, {0.52f, 0.58f, 0.22f, 1}, (patch - 0.6f) * 4.0f);
    const float dot = TexturePaint::hash(x, y, 307);
    // The higher threshold goes first, since 0.997 would pass both tests; white flowers get what
    // lies between 0.993 and 0.996.
    if (dot > 0.996f) return {0.95f, 0.90f, 0.30f, 1};
    if (dot > 0.993f) return {0.96f, 0.96f, 0.94f, 1};
    return c;
}

// Snow: blue-white drifts, wind-polished icy patches and a few glints.
Color snow(int x, int y) {
    const float drift = noise(x, y, 6, 4, 401);
    const float ice = noise(x, y, 3, 3, 403);
    Color c = TexturePaint::mix({0.82f, 0.86f, 0.92f, 1}, {0.97f, 0.98f, 1.00f, 1}, drift);
    c = TexturePaint::mix(c, {0.70f, 0.80f, 0.90f, 1}, (ice - 0.62f) * 4.0f);
    if (TexturePaint::hash(x, y, 407) > 0.997f) return {1, 1, 1, 1};
    return c;
}

}  // namespace

void registerBattlefieldTextures() {
    host::TextureLibrary::add("textures/scorchedEarth", [] { return tile(scorched); });
    host::TextureLibrary::add("textures/duneSand", [] { return tile(dune); });
    host::TextureLibrary::add("textures/summerMeadow", [] { return tile(meadow); });
    host::TextureLibrary::add("textures/snowField", [] { return tile(snow); });
}
