/*
 * Turns a world's static colliders into navmesh input. collectNavGeometry walks the colliders
 * once, skips those that are off, triggers or joined to a body, and hands the rest by type to a
 * helper that writes a heightfield, triangles or a box into the same NavGeometry. Nothing is kept
 * between calls, so each collection reads shapes and poses as they are at that moment.
 */
#include "host/nav/PhysicsNavGeometry.h"

#include <cstdint>
#include <vector>

#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavMeshSettings.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/TerrainCollider.h"

namespace host {

namespace {

using Surface = NavGeometry::Surface;

// A grid needs 2 samples each way to span one cell. A 3 by 4 grid must bring exactly 12 heights,
// multiplied as size_t so that large counts do not overflow int.
void addTerrain(const TerrainCollider& t, NavGeometry& out) {
    const int nx = t.samplesX(), nz = t.samplesZ();
    // Physics makes no shape of a grid that does not fit; neither do we.
    if (nx < 2 || nz < 2 || t.heights().size() != static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz)) return;
    out.addHeightfield(Vec3(0), nx, nz, t.spacing(), t.heights(), t.transform()->localToWorldMatrix());
}

void addMesh(const MeshCollider& m, NavGeometry& out) {
    // Triangles pointing past the vertex list are dropped one by one, as physics drops them.
    const std::vector<Vec3>& vertices = m.vertices();
    const std::vector<std::uint32_t>& all = m.indices();
    std::vector<std::uint32_t> indices;
    indices.reserve(all.size());
    // Testing i + 2 leaves out a trailing partial triangle: 8 indices give two triangles.
    for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
        if (all[i] < vertices.size() && all[i + 1] < vertices.size() && all[i + 2] < vertices.size())
            indices.insert(indices.end(), {all[i], all[i + 1], all[i + 2]});
    }
    // The vertex list goes in whole because the kept indices still count from its start.
    if (!indices.empty()) out.addTriangles(vertices, indices, Surface::Walkable, m.transform()->localToWorldMatrix());
}

// Boxes keep their rotation; spheres and capsules go in as their world bounding box.
void addSolid(const Collider& c, Surface surface, NavGeometry& out) {
    // Half extents: size (2, 4, 6) at scale 1 gives (1, 2, 3).
    if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        out.addBox(c.shapePosition(), glm::abs(b->size()) * c.absoluteScale() * 0.5f, c.shapeRotation(), surface);
        return;
    }
    const Bounds bounds = c.bounds();
    out.addBox(bounds.center, bounds.extents, math::identity(), surface);
}

}  // namespace

void PhysicsNavGeometry::collectNavGeometry(NavGeometry& out) {
    const NavMeshSettings* settings = world_.findFirst<NavMeshSettings>();
    const int walkableLayers = settings ? settings->walkableLayers : 0;
    for (const Collider* c : world_.findAll<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        // Terrain and meshes are picked out first, since the last branch turns whatever is left
        // into a box.
        if (const auto* t = dynamic_cast<const TerrainCollider*>(c)) {
            addTerrain(*t, out);
        } else if (const auto* m = dynamic_cast<const MeshCollider*>(c)) {
            addMesh(*m, out);
        } else {
            const bool ground = layers::inMask(c->sceneObject()->layer(), walkableLayers);
            addSolid(*c, ground ? Surface::Walkable : Surface::Obstacle, out);
        }
    }
}

}  // namespace host
