#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Texture.h"

namespace host {

// Textures generated in code, by name, made once and shared for the run:
// "white", "trackBelt", "terrain", "grass", "dirt", "camouflage", "concrete", "crate", "crosshair",
// "radarDot", "radarBackground", "compass", "particle", "checker".
class ProceduralTextures final {
public:
    // Null for an unknown name.
    static std::shared_ptr<Texture> get(std::string_view name);
    static const std::vector<std::string>& names();
};

}  // namespace host
