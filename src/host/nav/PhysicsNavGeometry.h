#pragma once

#include "host/nav/NavGeometrySource.h"

namespace host {

class Collider;
class World;

// The world's static physics colliders as navmesh input: the ground tanks drive on and the
// solids they drive round. Dynamic and kinematic bodies, triggers and disabled colliders are
// left out (see the note at the end).
class PhysicsNavGeometry final : public NavGeometrySource {
public:
    explicit PhysicsNavGeometry(World& world) : world_(world) {}
    // Every static collider in hierarchy order, so the same scene gives the same cache key.
    void collectNavGeometry(NavGeometry& out) override;

private:
    World& world_;
};

}  // namespace host

// Notes: which collider is what
// - TerrainCollider and MeshCollider are ground on any layer: every triangle goes in as walkable
//   and Recast keeps what its slope allows (steep rock faces come out as walls). A mesh's
//   up-facing triangles must run clockwise seen from above, as in the game's meshes.
// - BoxCollider, SphereCollider and CapsuleCollider are obstacles: solid from their lowest point
//   up, so they cut a hole through the ground they stand on and their tops are never walked.
//   On a layer of NavMeshSettings::walkableLayers (none by default) they are ground instead
//   (platforms, ramps, bridges): boxes by their faces, spheres and capsules by their bounds.
// - A collider that joins an enabled RigidBody on its object or a parent moves, so it is never
//   baked. A terrain or mesh collider is static even under a body, as physics has it.
// - Poses are read when the navmesh is collected; moving a collider later changes nothing until
//   the next bake (NavigationSystem::invalidate).
