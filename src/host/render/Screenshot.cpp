/*
 * Saves captured pixels as a PNG, logging each failure.
 */
#include "host/render/Screenshot.h"

#include <stb_image_write.h>

#include "host/core/Log.h"

namespace host {

bool Screenshot::writePng(const std::string& path) const {
    if (empty()) {
        log::error("no image to write to {}", path);
        return false;
    }
    // Rows are packed without padding, so the stride is width * 4 bytes: 5120 for 1280 pixels.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log::error("cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace host
