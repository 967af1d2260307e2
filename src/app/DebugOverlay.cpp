/*
 * While switched on, sends colliders and then the navmesh to the render system's line list each
 * frame, through a short-lived adapter. Without a render system it does nothing.
 */
#include "app/DebugOverlay.h"

#include "app/DebugLinesAdapter.h"
#include "host/core/World.h"
#include "host/nav/NavigationSystem.h"
#include "host/physics/ColliderDebugDraw.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/RenderSystem.h"

void DebugOverlay::OnAfterUpdate() {
    auto* render = world_.service<host::RenderSystem>();
    if (!enabled_ || !render) return;
    DebugLinesAdapter lines(render->debugLines());
    if (world_.service<host::PhysicsWorld>()) host::drawColliders(world_, lines, false);
    if (auto* nav = world_.service<host::NavigationSystem>(); nav && nav->lastOutcome()) nav->drawDebug(lines);
}
