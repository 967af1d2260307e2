#pragma once

#include "host/core/Math.h"

namespace host {

// Receives debug lines in world space (collider outlines); the renderer implements it.
class DebugLineSink {
public:
    virtual ~DebugLineSink() = default;
    // Once per line segment, colour RGBA in 0..1.
    virtual void line(Vec3 a, Vec3 b, Color c) = 0;
};

}  // namespace host
