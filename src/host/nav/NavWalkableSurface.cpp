#include "host/nav/NavWalkableSurface.h"

#include "host/core/Transform.h"
#include "host/nav/NavGeometry.h"

namespace host {

void NavWalkableSurface::collect(NavGeometry& out) const {
    const Transform* t = transform();
    if (!t) return;
    switch (shape) {
    case Shape::Box:
        out.addBox(t->transformPoint(center), 0.5f * size * t->lossyScale(), t->rotation(),
                   NavGeometry::Surface::Walkable);
        break;
    case Shape::Heightfield:
        out.addHeightfield(Vec3(0.0f), samplesX, samplesZ, spacing, heights, t->localToWorldMatrix());
        break;
    case Shape::Mesh:
        out.addTriangles(vertices, indices, NavGeometry::Surface::Walkable, t->localToWorldMatrix());
        break;
    }
}

}  // namespace host
