#pragma once

#include "host/nav/DebugDraw.h"
#include "host/physics/DebugLineSink.h"

namespace host {
class DebugLines;
}

// Physics and navigation debug lines into the renderer's per-frame line list.
class DebugLinesAdapter final : public host::DebugLineSink, public host::DebugDraw {
public:
    explicit DebugLinesAdapter(host::DebugLines& lines) : lines_(lines) {}

    void line(host::Vec3 a, host::Vec3 b, host::Color colour) override;
    void line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& colour) override;

private:
    host::DebugLines& lines_;
};
