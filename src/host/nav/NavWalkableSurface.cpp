/*
 * Turns a walkable component into bake input, choosing by shape which of its fields count. Center
 * and size matter to the box alone; a heightfield or mesh is placed by the object's matrix.
 */
#include "host/nav/NavWalkableSurface.h"

#include <exception>

#include "host/content/Reflect.h"
#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/nav/NavGeometry.h"

namespace host {

void NavWalkableSurface::reflect(Reflector<NavWalkableSurface>& r) {
    using S = NavWalkableSurface;
    r.field("shape", &S::shape).field("center", &S::center).field("size", &S::size);
    r.field("samplesX", &S::samplesX).field("samplesZ", &S::samplesZ).field("spacing", &S::spacing);
    r.field("heights", &S::heights).field("vertices", &S::vertices).field("indices", &S::indices);
}

void NavWalkableSurface::collect(NavGeometry& out) const {
    const Transform* t = transform();
    if (!t) return;
    // Caught for each surface, so one with arrays that do not fit together is dropped and the rest
    // of the scene still bakes.
    try {
        switch (shape) {
            case Shape::Box:
                // Half extents again: the default size of 10 x 0.2 x 10 at scale 1 becomes 5 x 0.1
                // x 5.
                out.addBox(t->transformPoint(center), 0.5f * size * t->lossyScale(), t->rotation(),
                           NavGeometry::Surface::Walkable);
                break;
            case Shape::Heightfield:
                // The zero origin puts the first sample at the object's origin; the matrix then
                // moves it into the world.
                out.addHeightfield(Vec3(0.0f), samplesX, samplesZ, spacing, heights, t->localToWorldMatrix());
                break;
            case Shape::Mesh:
                out.addTriangles(vertices, indices, NavGeometry::Surface::Walkable, t->localToWorldMatrix());
                break;
        }
    } catch (const std::exception& e) {
        // NavGeometry checks before it appends, so nothing of this surface is in out.
        log::warning("navmesh: walkable surface of \"{}\" left out: {}", sceneObject()->name(), e.what());
    }
}

}  // namespace host
