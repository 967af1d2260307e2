#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// An RGBA8 image with rows from the top, as read back from the window.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    // Components 0..255 of one pixel, (0, 0) the top-left.
    const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    // Writes a PNG; false (and a log line) when the file cannot be written.
    bool writePng(const std::string& path) const;
};

}  // namespace host
