#pragma once

#include <cstdint>
#include <vector>

#include "host/render/Renderer.h"

namespace host {

// A camera-facing strip through points, for lines and trails.
class Ribbon final {
public:
    struct Point {
        Vec3 position;
        float width;  // m
        Color colour;
        float u;  // texture coordinate along the strip
    };
    // Appends two vertices per point and two triangles per segment.
    static void build(const std::vector<Point>& points, const CameraView& view, std::vector<DynamicVertex>& vertices,
                      std::vector<std::uint32_t>& indices);
    // The default material of effects: unlit, alpha-blended, white.
    static const std::shared_ptr<Material>& defaultMaterial();
};

}  // namespace host
