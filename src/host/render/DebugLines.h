#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/render/RenderDevice.h"

namespace host {

// Lines for one frame, drawn over the scene by every camera and then cleared: the target of
// physics and navigation debug drawing.
class DebugLines final {
public:
    void line(Vec3 a, Vec3 b, const Color& colour);
    void ray(Vec3 origin, Vec3 direction, const Color& colour) { line(origin, origin + direction, colour); }
    // The twelve edges of an axis-aligned box.
    void box(Vec3 min, Vec3 max, const Color& colour);
    void clear();
    bool empty() const { return indices_.empty(); }
    std::size_t lineCount() const { return indices_.size() / 2; }

    bool depthTest = true;  // false: lines show through geometry

    const std::vector<DynamicVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::vector<DynamicVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace host
