/*
 * Forwards lines from both debug-drawing interfaces into one shared list, in call order.
 */
#include "app/DebugLinesAdapter.h"

#include "host/render/DebugLines.h"

void DebugLinesAdapter::line(host::Vec3 a, host::Vec3 b, host::Color colour) { lines_.line(a, b, colour); }

void DebugLinesAdapter::line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& colour) {
    lines_.line(a, b, colour);
}
