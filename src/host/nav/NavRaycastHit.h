#pragma once

#include <glm/glm.hpp>

namespace host {

// Result of walking a straight line over the navmesh surface.
struct NavRaycastHit {
    bool hit = false;          // true: a mesh border stopped the line before its end
    glm::vec3 position{0.0f};  // where the line stopped (its end when nothing was hit)
    glm::vec3 normal{0.0f};    // border normal on the ground plane, zero when nothing was hit
    float distance = 0.0f;     // m, from the start to position on the ground plane
};

}  // namespace host
