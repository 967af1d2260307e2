#pragma once

#include "host/core/Service.h"

namespace host {
class RenderSystem;
class World;
}  // namespace host

// Collider outlines and the navmesh drawn over the scene while switched on (F3 in the window),
// with the last frame's render statistics in the top-left corner.
// Lines go to the world's RenderSystem, which draws them with every camera this frame.
class DebugOverlay final : public host::Service {
public:
    explicit DebugOverlay(host::World& world) : world_(world) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void toggle() { enabled_ = !enabled_; }

    // After the updates and agent moves, before the render: emits this frame's lines.
    void OnAfterUpdate() override;

private:
    static void drawRenderStats(const host::RenderSystem& render);
    host::World& world_;
    bool enabled_ = false;
};

// Notes
// - Terrain and mesh colliders show through the navmesh only: every heightfield triangle as
//   lines would be hundreds of thousands of lines a frame on a battlefield.
// - The navmesh is drawn only once the scene has one; the overlay never causes a bake.
