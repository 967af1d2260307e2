#pragma once

#include "host/core/Service.h"
#include "host/nav/PhysicsNavGeometry.h"

namespace host {
class NavigationSystem;
class World;
}  // namespace host

// The game's navigation set-up of one world, shared with the navbake tool so both bake the same
// geometry at the same point: the static physics colliders join the scene's nav components as
// navmesh geometry, and a scene with NavMeshSettings gets its navmesh during its first frame,
// after the updates, rather than when the first agent asks. So a battle's mesh is loaded (from
// the navmeshes baked with the build, or the user's cache) as the battle starts, from the scene
// as it stands once its objects have started.
class SceneNavigation final : public host::Service {
public:
    // Add after the NavigationSystem, so this goes first when the world ends.
    SceneNavigation(host::World& world, host::NavigationSystem& navigation);
    ~SceneNavigation() override;

    // After a scene swap has built the new scene.
    void OnSceneLoaded() override { pending_ = true; }
    // After the updates of each frame: the first one after a load makes the mesh.
    void OnAfterUpdate() override;

private:
    host::World& world_;
    host::NavigationSystem& navigation_;
    host::PhysicsNavGeometry colliders_;
    bool pending_ = false;
};
