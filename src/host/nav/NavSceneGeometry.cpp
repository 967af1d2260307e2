/*
 * Gathers bake input from the scene's own components by calling collect() on each, walkable
 * surfaces first and obstacles after them.
 */
#include "host/nav/NavSceneGeometry.h"

#include "host/core/World.h"
#include "host/nav/NavObstacle.h"
#include "host/nav/NavWalkableSurface.h"

namespace host {

void NavSceneGeometry::collectNavGeometry(NavGeometry& out) {
    for (const NavWalkableSurface* s : world_.findAll<NavWalkableSurface>()) s->collect(out);
    for (const NavObstacle* o : world_.findAll<NavObstacle>()) o->collect(out);
}

}  // namespace host
