#include "assets/IntroPictures.h"

#include <array>
#include <cmath>

#include "assets/PictureShapes.h"
#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

using host::Color;
using host::Texture;
using host::TexturePaint;
using namespace picture;

namespace {

// A side view of a tank driving to the right, olive with a lit top edge, on a 512 x 256 canvas.
Color introTank(int ix, int iy) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    Color c(0.0f);
    const Color olive(0.36f, 0.42f, 0.22f, 1.0f), dark(0.16f, 0.18f, 0.12f, 1.0f), light(0.55f, 0.6f, 0.36f, 1.0f);
    // Track run: a long rounded band with road wheels.
    const float track = roundedBox(x, y, 250, 190, 185, 32, 30);
    c = over(c, dark, coverage(track));
    for (int i = 0; i < 6; ++i) {
        const float wx = 100.0f + i * 60.0f;
        c = over(c, Color(0.3f, 0.32f, 0.26f, 1.0f), coverage(circle(x, y, wx, 192, 22)));
        c = over(c, dark, coverage(circle(x, y, wx, 192, 8)));
    }
    // Hull: a slanted box over the tracks.
    const float hull =
        std::max(roundedBox(x, y, 255, 145, 205, 24, 6), (y - 145) * 0.0f + (x - 470) - (y - 120) * 1.2f);
    const float shade = std::clamp((y - 120) / 60.0f, 0.0f, 1.0f);
    c = over(c, TexturePaint::mix(light, olive, shade), coverage(hull));
    // Turret and its gun, pointing right.
    const float turret = roundedBox(x, y, 230, 100, 85, 28, 18);
    c = over(c, TexturePaint::mix(light, olive, std::clamp((y - 72) / 56.0f, 0.0f, 1.0f)), coverage(turret));
    c = over(c, olive, coverage(segment(x, y, 300, 96, 505, 90, 7)));
    c = over(c, dark, coverage(roundedBox(x, y, 492, 90, 14, 11, 3)));
    c = over(c, dark, coverage(roundedBox(x, y, 190, 66, 22, 8, 4)));  // hatch
    // A pale roundel on the hull side.
    c = over(c, Color(0.92f, 0.92f, 0.86f, 1.0f), coverage(std::abs(circle(x, y, 150, 146, 12)) - 3.0f));
    c = over(c, Color(0.92f, 0.92f, 0.86f, 1.0f), coverage(circle(x, y, 150, 146, 4)));
    return c;
}

// The emblem that completes the studio logo: a gold star in a ring, 256 x 256.
Color introEmblem(int ix, int iy) {
    const float x = ix + 0.5f - 128.0f, y = iy + 0.5f - 128.0f;
    const float r = std::hypot(x, y);
    Color c(0.0f);
    c = over(c, Color(0.12f, 0.12f, 0.1f, 1.0f), coverage(r - 120.0f));
    c = over(c, Color(0.95f, 0.72f, 0.2f, 1.0f), coverage(std::abs(r - 108.0f) - 7.0f));
    c = over(c, Color(1.0f, 0.84f, 0.35f, 1.0f), coverage(star5(x, y, 0.0f, 6.0f, 84.0f, 0.45f)));
    return c;
}

// Cracks running out from the point of the hit, 256 x 256, white on clear.
Color introCrack(int ix, int iy) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    float d = circle(x, y, 128, 128, 10);
    constexpr std::array<std::array<float, 4>, 9> kRays{{{128, 128, 40, 60},
                                                         {40, 60, 8, 30},
                                                         {128, 128, 220, 50},
                                                         {220, 50, 250, 10},
                                                         {128, 128, 236, 170},
                                                         {128, 128, 150, 246},
                                                         {128, 128, 30, 200},
                                                         {30, 200, 6, 250},
                                                         {128, 128, 110, 8}}};
    for (const auto& ray : kRays) d = std::min(d, segment(x, y, ray[0], ray[1], ray[2], ray[3], 2.5f));
    return Color(1.0f, 0.95f, 0.85f, coverage(d));
}

void add(const char* name, int w, int h, Color (*colourAt)(int, int)) {
    host::TextureLibrary::add(name, [=] { return TexturePaint::paint(w, h, Texture::Wrap::Clamp, colourAt); });
}

}  // namespace

void registerIntroPictures() {
    add("sprites/IntroTank", 512, 256, introTank);
    add("sprites/IntroEmblem", 256, 256, introEmblem);
    add("sprites/IntroCrack", 256, 256, introCrack);
}
