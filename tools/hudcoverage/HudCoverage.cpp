/*
 * Reads two frames as packed RGB, counts the pixels that differ and draws a map of them. The count
 * and the map use the same per-pixel test, so with the same threshold the white area matches the
 * number reported. Pixels are addressed by one running index, which names the same spot in both
 * frames only when their sizes agree.
 */
#include "HudCoverage.h"

#include <algorithm>
#include <cstdlib>

#include <stb_image.h>
#include <stb_image_write.h>

namespace hudcoverage {

namespace {

// Channels are tested one by one, not summed: at threshold 24, shifts of 20 in all three leave the
// pixel unchanged, while 25 in one alone counts.
bool changed(const Picture& a, const Picture& b, std::size_t pixel, int threshold) {
    for (std::size_t c = 0; c < 3; ++c) {
        const int delta = std::abs(int{a.rgb[pixel * 3 + c]} - int{b.rgb[pixel * 3 + c]});
        if (delta > threshold) return true;
    }
    return false;
}

}  // namespace

std::optional<Picture> loadPng(const std::string& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels makes grey or alpha files come out as RGB too.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = file + ": " + (reason != nullptr ? reason : "cannot be read");
        return std::nullopt;
    }
    Picture picture{width, height,
                    std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(width) * height * 3)};
    stbi_image_free(data);
    return picture;
}

bool savePng(const std::string& file, const Picture& picture) {
    return stbi_write_png(file.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3) != 0;
}

std::optional<Coverage> measure(const Picture& withHud, const Picture& without, int threshold, std::string& error) {
    if (withHud.width != without.width || withHud.height != without.height) {
        error = "the pictures differ in size: " + std::to_string(withHud.width) + "x" + std::to_string(withHud.height) +
                " against " + std::to_string(without.width) + "x" + std::to_string(without.height);
        return std::nullopt;
    }
    Coverage coverage;
    coverage.total = static_cast<long>(withHud.width) * withHud.height;
    for (long pixel = 0; pixel < coverage.total; ++pixel)
        if (changed(withHud, without, static_cast<std::size_t>(pixel), threshold)) ++coverage.changed;
    return coverage;
}

Picture changeMap(const Picture& withHud, const Picture& without, int threshold) {
    Picture map = withHud;
    const std::size_t pixels = static_cast<std::size_t>(withHud.width) * withHud.height;
    // With buffers of unequal length the loop never runs and the result is a plain copy of
    // withHud.
    for (std::size_t pixel = 0; pixel < pixels && withHud.rgb.size() == without.rgb.size(); ++pixel) {
        const bool hud = changed(withHud, without, pixel, threshold);
        for (std::size_t c = 0; c < 3; ++c) {
            std::uint8_t& value = map.rgb[pixel * 3 + c];
            // A third of the scene's value is at most 85, so no dimmed pixel can pass for white.
            value = hud ? 255 : static_cast<std::uint8_t>(without.rgb[pixel * 3 + c] / 3);
        }
    }
    return map;
}

}  // namespace hudcoverage
