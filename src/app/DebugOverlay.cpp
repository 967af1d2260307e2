/*
 * Draws debugging aids once per frame while enabled_ is set: collider and navmesh lines go through
 * a DebugLinesAdapter into the renderer's line list, and three rows of statistics go to the Gui.
 * Without a render service nothing is drawn, and the physics and navigation parts are each skipped
 * when their service is absent.
 */
#include "app/DebugOverlay.h"

#include "app/DebugLinesAdapter.h"

#include <fmt/format.h>

#include "host/core/World.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/ColliderDebugDraw.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/Gui.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSystem.h"

void DebugOverlay::OnAfterUpdate() {
    auto* render = world_.service<host::RenderSystem>();
    if (!enabled_ || !render) return;
    // The adapter only refers to the renderer's list, so it need not outlive this call.
    DebugLinesAdapter lines(render->debugLines());
    if (world_.service<host::PhysicsWorld>()) host::drawColliders(world_, lines, false);
    if (auto* nav = world_.service<host::NavigationSystem>(); nav && nav->lastOutcome()) nav->drawDebug(lines);
    drawRenderStats(*render);
}

void DebugOverlay::drawRenderStats(const host::RenderSystem& render) {
    const host::RenderStats& s = render.stats();
    const std::string lines[] = {
        fmt::format("quality {} ({}), resolution x{:.1f}", host::QualitySettings::level(),
                    host::QualitySettings::current().name, render.adaptiveResolution().scale()),
        fmt::format("draw calls {} (shadow {}, 2D {}), passes {}", s.drawCalls, s.shadowDrawCalls, s.drawCalls2D,
                    s.passes),
        fmt::format("triangles {}k, textures {:.1f} MB", s.triangles / 1000,
                    static_cast<double>(s.textureBytes) / (1024.0 * 1024.0)),
    };
    constexpr float kLine = 20.0f;  // px
    // The rows start at y 8, 28 and 48.
    float y = 8.0f;
    for (const std::string& line : lines) {
        host::Gui::label({8.0f, y, 600.0f, kLine}, line, 15);
        y += kLine;
    }
}
