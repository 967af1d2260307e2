#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/core/Math.h"
#include "host/render/Texture.h"

namespace host {

// Tools for painting textures in code: deterministic noise that tiles, a painter over every
// texel, colour mixing and antialiased bands. The recipes that use them belong to the game.
class TexturePaint final {
public:
    // Value in 0..1, the same for the same arguments on every machine.
    static float hash(int x, int y, int seed);
    // Smooth noise in 0..1 that repeats every period cells.
    static float valueNoise(float x, float y, int period, int seed);
    // Octave noise over a square tile of size texels, baseCells cells across at the first octave.
    static float fractal(int px, int py, int size, int baseCells, int octaves, int seed);
    // A w x h texture with colourAt(x, y) in every texel; repeating textures get mipmaps. The
    // texels are painted at their first read (see Texture::setPainter), so colourAt must not
    // refer to anything that goes before the texture.
    static std::shared_ptr<Texture> paint(int w, int h, Texture::Wrap wrap,
                                          const std::function<Color(int, int)>& colourAt);
    // How many textures this process has painted texel by texel.
    static std::uint64_t paintedCount();
    static Color mix(const Color& a, const Color& b, float t);  // t clamped to 0..1
    // Coverage of a ring or disc edge at distance, antialiased over one texel.
    static float band(float distance, float inner, float outer);
};

}  // namespace host
