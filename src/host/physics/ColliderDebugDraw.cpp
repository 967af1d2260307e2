/*
 * Passes the sink on to the world's PhysicsWorld, which draws the outlines.
 */
#include "host/physics/ColliderDebugDraw.h"

#include "host/physics/PhysicsWorld.h"

namespace host {

void drawColliders(World& world, DebugLineSink& sink, bool includeTerrain) {
    PhysicsWorld::of(world).drawColliders(sink, includeTerrain);
}

}  // namespace host
