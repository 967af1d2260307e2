#pragma once

#include "host/render/RenderDevice.h"

namespace host {

// Draws nothing: for headless runs and tests, where the caller's counters show what was drawn.
class NullRenderDevice final : public RenderDevice {
public:
    const char* name() const override { return "null"; }
};

}  // namespace host
