/*
 * Paints the menu's icons texel by texel instead of loading image files. Each picture function
 * takes a texel's column and row and returns its colour: it measures signed distances to simple
 * shapes, turns them into coverage and lays the shapes over one another, so later layers hide
 * earlier ones. The add helper wraps such a function in a painter and registers it by name. Shape
 * coordinates are written for one canvas size, so a size in registerMenuSprites and the numbers in
 * its function must change together.
 */
#include "assets/MenuSprites.h"

#include <cmath>

#include "assets/PictureShapes.h"
#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

using host::Color;
using host::Texture;
using host::TexturePaint;
using namespace picture;

namespace {

const Color kWhite(1.0f);

// A rounded panel, white so that the image colour tints it, with a lighter rim; drawn sliced.
Color panel(int ix, int iy) {
    // The half moves the sample to the texel's centre, which keeps shapes symmetric on the canvas.
    const float x = ix + 0.5f, y = iy + 0.5f;
    // Half sizes of 31 on a 64 canvas leave a texel for the soft edge: at x = 0.5 the distance is
    // 0.5 and the coverage 0.
    const float d = roundedBox(x, y, 32, 32, 31, 31, 12);
    Color c = over(Color(0.0f), Color(0.82f, 0.82f, 0.82f, 1.0f), coverage(d));
    // The rim is a band around d = -2, just inside the edge: d = -2 gives full coverage, d = 0
    // gives 0.8 and so none.
    return over(c, kWhite, coverage(std::abs(d + 2.0f) - 1.2f));
}

Color padlock(int ix, int iy) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    Color c(0.0f);
    // The shackle is a ring cut off hard at y = 60; the cut does not show because the body, whose
    // top is at y = 56, is painted over it.
    c = over(c, Color(0.85f, 0.85f, 0.88f, 1.0f),
             coverage(std::abs(circle(x, y, 64, 52, 26)) - 8.0f) * (y < 60 ? 1.0f : 0.0f));
    // The legs stand at 64 - 26 and 64 + 26, on the ring's middle line and with its half width of
    // 8, so they continue it without a step.
    c = over(c, Color(0.85f, 0.85f, 0.88f, 1.0f), coverage(segment(x, y, 38, 52, 38, 66, 8)));
    c = over(c, Color(0.85f, 0.85f, 0.88f, 1.0f), coverage(segment(x, y, 90, 52, 90, 66, 8)));
    c = over(c, Color(0.95f, 0.7f, 0.15f, 1.0f), coverage(roundedBox(x, y, 64, 88, 44, 32, 8)));
    c = over(c, Color(0.25f, 0.18f, 0.05f, 1.0f), coverage(circle(x, y, 64, 82, 8)));
    c = over(c, Color(0.25f, 0.18f, 0.05f, 1.0f), coverage(segment(x, y, 64, 82, 64, 102, 4)));
    return c;
}

// A loudspeaker, with sound waves when on and a cross when off.
Color speaker(int ix, int iy, bool on) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    Color c(0.0f);
    c = over(c, kWhite, coverage(roundedBox(x, y, 30, 64, 12, 16, 3)));
    // The cone: a trapezoid widening to the right.
    const float cone = std::max({x - 64.0f, 30.0f - x, std::abs(y - 64.0f) - (16.0f + (x - 30.0f) * 0.9f)});
    // The max of the three limits keeps only what lies inside all of them. The half height grows
    // from 16 at x = 30, matching the box behind, to 46.6 at x = 64.
    c = over(c, kWhite, coverage(cone));
    if (on) {
        for (float r : {20.0f, 36.0f}) {
            const float ring = std::abs(circle(x, y, 64, 64, r)) - 4.0f;
            // The second term keeps the part of the ring right of a shallow wedge: on the middle
            // row from x = 70, 20 rows away from x = 74.
            c = over(c, kWhite, coverage(std::max(ring, 70.0f - x + std::abs(y - 64.0f) * 0.2f)));
        }
    } else {
        c = over(c, Color(1.0f, 0.35f, 0.3f, 1.0f), coverage(segment(x, y, 78, 46, 112, 82, 5)));
        c = over(c, Color(1.0f, 0.35f, 0.3f, 1.0f), coverage(segment(x, y, 78, 82, 112, 46, 5)));
    }
    return c;
}

// A pair of quavers, with a cross when off.
Color note(int ix, int iy, bool on) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    Color c(0.0f);
    c = over(c, kWhite, coverage(circle(x, y, 40, 92, 14)));
    c = over(c, kWhite, coverage(circle(x, y, 88, 84, 14)));
    c = over(c, kWhite, coverage(segment(x, y, 52, 92, 52, 30, 4)));
    c = over(c, kWhite, coverage(segment(x, y, 100, 84, 100, 22, 4)));
    c = over(c, kWhite, coverage(segment(x, y, 52, 30, 100, 22, 7)));
    if (!on) {
        // One diagonal stroke, painted last so that it crosses the notes.
        c = over(c, Color(1.0f, 0.35f, 0.3f, 1.0f), coverage(segment(x, y, 20, 20, 108, 108, 6)));
    }
    return c;
}

Color check(int ix, int iy) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    Color c = over(Color(0.0f), Color(0.2f, 0.75f, 0.3f, 1.0f), coverage(circle(x, y, 32, 32, 30)));
    const float tick = std::min(segment(x, y, 17, 33, 28, 44, 4), segment(x, y, 28, 44, 48, 22, 4));
    // The min joins the two strokes, which share the corner (28, 44), so they are blended as one
    // shape.
    return over(c, kWhite, coverage(tick));
}

Color gear(int ix, int iy) {
    const float x = ix + 0.5f - 64.0f, y = iy + 0.5f - 64.0f;
    const float r = std::hypot(x, y), a = std::atan2(y, x);
    // The clamped cosine gives eight teeth with flat tops and steep flanks; the outer radius
    // swings between 36 and 56.
    const float teeth = 46.0f + 10.0f * std::clamp(std::cos(8.0f * a) * 3.0f, -1.0f, 1.0f);
    // The second term cuts the hole of radius 18 out of the middle.
    const float body = std::max(r - teeth, 18.0f - r);
    return Color(1.0f, 1.0f, 1.0f, coverage(body));
}

void add(const char* name, int size, std::function<Color(int, int)> colourAt) {
    // The painter captures by value, so it keeps its own copy of colourAt and the size after this
    // call returns.
    host::TextureLibrary::add(name, [=] { return TexturePaint::paint(size, size, Texture::Wrap::Clamp, colourAt); });
}

}  // namespace

void registerMenuSprites() {
    add("sprites/Panel", 64, panel);
    add("sprites/Padlock", 128, padlock);
    add("sprites/SoundOn", 128, [](int x, int y) { return speaker(x, y, true); });
    add("sprites/SoundOff", 128, [](int x, int y) { return speaker(x, y, false); });
    add("sprites/MusicOn", 128, [](int x, int y) { return note(x, y, true); });
    add("sprites/MusicOff", 128, [](int x, int y) { return note(x, y, false); });
    add("sprites/Check", 64, check);
    add("sprites/Gear", 128, gear);
}
