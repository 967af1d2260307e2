#pragma once

#include <glm/glm.hpp>

namespace host {

// Line sink for debug overlays (navmesh, physics shapes). The renderer implements it; engine
// modules only emit lines, in world space.
class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    // Called once per line segment; color is linear RGBA in [0, 1].
    virtual void line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) = 0;
};

}  // namespace host
