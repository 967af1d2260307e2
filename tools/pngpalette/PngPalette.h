#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Screenshots for the docs, made small enough to commit: at most 256 colours (a median cut of
// the picture's own colours), optionally at half size, written as an indexed PNG.
namespace pngpalette {

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 3 bytes a pixel, rows top to bottom
};

struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;  // at most 256
    std::vector<std::uint8_t> indices;                 // one a pixel
};

Rgb halve(const Rgb& picture);  // each 2 x 2 block averaged
Indexed quantize(const Rgb& picture, int colours = 256);
std::vector<std::uint8_t> encodePng(const Indexed& picture);

}  // namespace pngpalette
