#pragma once

#include "host/core/Math.h"

namespace host {

// What world-space canvases need from the camera that renders the world: the projection of a
// world point. The app wraps the render module's current camera in one of these.
class CanvasCamera {
public:
    virtual ~CanvasCamera() = default;
    // x, y in screen px ((0, 0) bottom-left), z the distance in front of the camera, m
    // (zero or negative behind it).
    virtual Vec3 worldToScreenPoint(Vec3 world) const = 0;
};

}  // namespace host
