/*
 * Gathers the colliders that stay put into one triangle list for walkable layers and a list of
 * boxes for obstacles on other layers. collectStaticGeometry filters the world's colliders and
 * picks a route for each; boxOf reduces a shape to an oriented box, and Builder turns boxes,
 * terrains and meshes into triangles. Builder methods share the output's vertex array, so indices
 * are offsets into the whole array, not into one collider's part.
 */
#include "host/physics/StaticGeometry.h"

#include <algorithm>
#include <array>

#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "host/physics/TerrainCollider.h"

namespace host {

namespace {

// Searches from the collider's own object up through its ancestors. A disabled body does not
// count, so its colliders are still collected as static; a kinematic body does count.
bool onBody(const Collider& c) {
    if (!c.canJoinBody()) return false;
    for (const SceneObject* o = c.sceneObject(); o; o = o->parentObject()) {
        if (const RigidBody* b = o->getComponent<RigidBody>(); b && b->isActiveAndEnabled()) return true;
    }
    return false;
}

// The collider's shape as a box in its own frame; false for terrain.
bool boxOf(const Collider& c, StaticGeometry::Box& box) {
    box.center = c.shapePosition();
    box.rotation = c.shapeRotation();
    const Vec3 scale = c.absoluteScale();
    if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        box.halfExtents = b->size() * scale * 0.5f;
    } else if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        box.halfExtents = Vec3(s->scaledRadius());
    } else if (const auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
        const int axis = k->direction();
        // The two axes across the capsule come from wrapping: direction 1 gives axes 2 and 0. The
        // larger of their scales widens the radius.
        const float r = k->radius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        box.halfExtents = Vec3(r);
        // Height includes the round ends, so half of it is never less than the radius. Height 2
        // and radius 0.5 give (0.5, 1, 0.5) along y; height 0.6 gives a cube of 0.5.
        box.halfExtents[axis] = std::max(k->height() * scale[axis] * 0.5f, r);
    } else if (const auto* m = dynamic_cast<const MeshCollider*>(&c)) {
        // Without vertices the limits below would stay at their inverted start values.
        if (m->vertices().empty()) return false;
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const Vec3& v : m->vertices()) {
            lo = glm::min(lo, v * scale);
            hi = glm::max(hi, v * scale);
        }
        // Mesh vertices need not be centred on the object's origin, so the middle of their bounds
        // is rotated and added to the position.
        box.center = c.shapePosition() + box.rotation * ((lo + hi) * 0.5f);
        box.halfExtents = (hi - lo) * 0.5f;
    } else {
        return false;
    }
    return true;
}

// Appends world-space triangles to a StaticGeometry it refers to but does not own, so that object
// must outlive the builder.
class Builder {
public:
    explicit Builder(StaticGeometry& out) : out_(out) {}

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }
    std::uint32_t vertex(Vec3 v) {
        out_.vertices.push_back(v);
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }

    void box(const StaticGeometry::Box& b) {
        std::array<std::uint32_t, 8> corner;
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 is (+, -, +).
            // kFaces relies on this numbering.
            const Vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
            corner[i] = vertex(b.center + b.rotation * (sign * b.halfExtents));
        }
        // Each face as two triangles, flipped where needed so they face away from the centre.
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        // The four corners go round the face in order, so both triangles share the diagonal from
        // the first to the third.
        for (const auto& f : kFaces) {
            outward(corner[f[0]], corner[f[1]], corner[f[2]], b.center);
            outward(corner[f[0]], corner[f[2]], corner[f[3]], b.center);
        }
    }

    void terrain(const TerrainCollider& t) {
        const int nx = t.samplesX(), nz = t.samplesZ();
        // Fewer than two samples on a side make no cell, and a height count that does not match
        // the grid would break the lookups; such a terrain adds nothing.
        if (nx < 2 || nz < 2 || t.heights().size() != static_cast<size_t>(nx) * nz) return;
        const Transform& tr = *t.transform();
        const std::uint32_t base = static_cast<std::uint32_t>(out_.vertices.size());
        for (int z = 0; z < nz; ++z) {
            for (int x = 0; x < nx; ++x)
                vertex(tr.transformPoint(Vec3(x * t.spacing().x, t.height(x, z), z * t.spacing().y)));
        }
        // Matches the order the vertices were added in, x fastest: with nx = 3, sample (1, 2) is
        // base + 7.
        const auto at = [&](int x, int z) { return base + static_cast<std::uint32_t>(z * nx + x); };
        const bool mirrored = mirrors(tr);
        for (int z = 0; z + 1 < nz; ++z) {
            for (int x = 0; x + 1 < nx; ++x) {
                // In this order the edges run along +z and then +x, whose cross product points to
                // +y, so the triangles face up before any mirroring.
                wound(at(x, z), at(x, z + 1), at(x + 1, z), mirrored);
                wound(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1), mirrored);
            }
        }
    }

    void mesh(const MeshCollider& m) {
        const Transform& tr = *m.transform();
        const std::uint32_t base = static_cast<std::uint32_t>(out_.vertices.size());
        for (const Vec3& v : m.vertices()) vertex(tr.transformPoint(v));
        const bool mirrored = mirrors(tr);
        const auto& idx = m.indices();
        // Testing i + 2 avoids unsigned wrap-around on a short list and drops an incomplete last
        // triangle.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            // An index past this mesh's vertices would land in another collider's vertices or
            // beyond the array, so the triangle is skipped.
            if (std::max({idx[i], idx[i + 1], idx[i + 2]}) >= m.vertices().size()) continue;
            wound(base + idx[i], base + idx[i + 1], base + idx[i + 2], mirrored);
        }
    }

private:
    static bool mirrors(const Transform& t) {
        const Vec3 s = t.lossyScale();
        // An odd number of negative axes mirrors the shape and reverses its winding: (-1, 1, 1)
        // does, (-1, -1, 1) is only a rotation.
        return s.x * s.y * s.z < 0;
    }
    void wound(std::uint32_t a, std::uint32_t b, std::uint32_t c, bool flip) {
        if (flip) {
            triangle(a, c, b);
        } else {
            triangle(a, b, c);
        }
    }
    void outward(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 center) {
        // The reference stays valid because wound() appends to the indices only, never to the
        // vertices.
        const Vec3& pa = out_.vertices[a];
        const Vec3 n = glm::cross(out_.vertices[b] - pa, out_.vertices[c] - pa);
        // A negative dot product means the normal points towards the centre, so two corners are
        // swapped. This works because a box is convex.
        wound(a, b, c, glm::dot(n, pa - center) < 0);
    }

    StaticGeometry& out_;
};

}  // namespace

StaticGeometry collectStaticGeometry(World& world, int walkableLayerMask) {
    StaticGeometry out;
    Builder build(out);
    for (const Collider* c : world.findAll<Collider>()) {
        // Triggers block nothing, and colliders on an active body can move, so neither belongs in
        // static geometry.
        if (!c->isActiveAndEnabled() || c->isTrigger() || onBody(*c)) continue;
        const bool walkable = layers::inMask(c->sceneObject()->layer(), walkableLayerMask);
        if (const auto* t = dynamic_cast<const TerrainCollider*>(c)) {
            // Terrain has no box form, so on a layer outside the mask it is left out entirely.
            if (walkable) build.terrain(*t);
            continue;
        }
        // A mesh outside the mask falls through and becomes an obstacle box around its vertices.
        if (const auto* m = dynamic_cast<const MeshCollider*>(c); m && walkable) {
            build.mesh(*m);
            continue;
        }
        StaticGeometry::Box box;
        if (!boxOf(*c, box)) continue;
        if (walkable) {
            // Walkable spheres and capsules also arrive here, so they contribute the faces of
            // their enclosing box, not a rounded surface.
            build.box(box);
        } else {
            out.obstacles.push_back(box);
        }
    }
    return out;
}

}  // namespace host
