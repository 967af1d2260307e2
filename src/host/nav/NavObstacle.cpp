/*
 * Adds one oriented box, tagged as an obstacle, to the bake input; without a transform it adds
 * nothing.
 */
#include "host/nav/NavObstacle.h"

#include "host/content/Reflect.h"
#include "host/core/Transform.h"
#include "host/nav/NavGeometry.h"

namespace host {

void NavObstacle::reflect(Reflector<NavObstacle>& r) {
    r.field("center", &NavObstacle::center).field("size", &NavObstacle::size);
}

void NavObstacle::collect(NavGeometry& out) const {
    if (const Transform* t = transform())
        out.addBox(t->transformPoint(center), 0.5f * size * t->lossyScale(), t->rotation(),
                   NavGeometry::Surface::Obstacle);
}

}  // namespace host
