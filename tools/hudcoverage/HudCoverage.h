#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How much of a screen the HUD takes: the share of pixels that differ between a frame with the
// HUD and the same frame without it, a pixel counting when any colour channel moved by more
// than a threshold (so anti-aliasing and faint tints below it are read as the scene showing).
namespace hudcoverage {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

struct Coverage {
    long changed = 0;
    long total = 0;
    double share() const { return total > 0 ? static_cast<double>(changed) / static_cast<double>(total) : 0.0; }
};

constexpr int kDefaultThreshold = 24;  // of 255

// The picture in a PNG file, or none with the reason in `error`.
std::optional<Picture> loadPng(const std::string& file, std::string& error);
bool savePng(const std::string& file, const Picture& picture);

// Pictures of different sizes cannot be compared: none, with the reason.
std::optional<Coverage> measure(const Picture& withHud, const Picture& without, int threshold, std::string& error);

// White where the HUD changed the frame, the frame itself dimmed elsewhere: for looking at.
Picture changeMap(const Picture& withHud, const Picture& without, int threshold);

}  // namespace hudcoverage
