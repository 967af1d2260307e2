#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Service.h"
#include "host/nav/NavBakeSettings.h"
#include "host/nav/NavMeshCache.h"
#include "host/nav/NavPath.h"
#include "host/nav/NavRaycastHit.h"
#include "host/nav/NavSceneGeometry.h"

namespace host {

class DebugDraw;
class NavAgent;
class NavCrowd;
class NavGeometry;
class NavGeometrySource;
class NavMesh;
class World;

// The scene's navmesh and agent crowd. The mesh is made on first need (an agent to place, or a
// query) from every geometry source, loaded from the cache when the same geometry and settings
// were baked before, and dropped when the scene unloads. Agents move after the update pass.
class NavigationSystem final : public Service {
public:
    NavigationSystem(World& world, std::filesystem::path cacheRoot);
    ~NavigationSystem() override;

    // Sources beyond the scene's own nav components (physics colliders, terrain); they must
    // outlive this service or be removed first. Takes effect at the next bake.
    void addGeometrySource(NavGeometrySource& source);
    void removeGeometrySource(NavGeometrySource& source);

    // Null when the scene has nothing walkable.
    NavMesh* mesh();
    NavCrowd* crowd();
    // Drops mesh and crowd; the next need collects and bakes (or loads) again. Placed agents
    // rejoin at their objects' positions.
    void invalidate();
    // How the current mesh was obtained; empty before the first need.
    std::optional<NavMeshCache::Outcome> lastOutcome() const { return outcome_; }
    NavBakeSettings bakeSettings() const;
    NavGeometry collectGeometry();
    NavMeshCache& cache() { return cache_; }

    // Nearest mesh point within maxDistance (m) of position.
    std::optional<Vec3> samplePosition(Vec3 position, float maxDistance);
    NavPath calculatePath(Vec3 from, Vec3 to);
    NavRaycastHit raycast(Vec3 from, Vec3 to);
    // The mesh's edges and every placed agent's path.
    void drawDebug(DebugDraw& draw);

    const std::vector<NavAgent*>& agents() const { return agents_; }

    // At frame start: places agents that joined since the last frame (not in a new scene's first
    // frame, whose objects have not started yet).
    void OnFrameStart() override;
    // After the update pass: places new agents, follows moves by code, steps the crowd, moves
    // and turns the agents' objects.
    void OnAfterUpdate() override;
    // Before a scene swap destroys the scene: drops mesh and crowd.
    void OnSceneUnloading() override;
    // After a scene swap built the new scene: its agents wait for its first update pass.
    void OnSceneLoaded() override;

private:
    friend class NavAgent;
    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    bool ensureCrowd();
    void placeWaitingAgents();
    void writePose(NavAgent& agent, float dt);

    World& world_;
    NavMeshCache cache_;
    NavSceneGeometry sceneGeometry_;
    std::vector<NavGeometrySource*> sources_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::optional<NavMeshCache::Outcome> outcome_;
    bool meshTried_ = false;  // a failed bake is not retried every frame
    bool settled_ = false;    // an update pass has run since the last scene swap
    std::vector<NavAgent*> agents_;
};

}  // namespace host

// Notes
// - Agents placed in the frame loop's hooks only, never while a scene is being built, so the
//   mesh is collected from the whole scene. Queries (mesh(), calculatePath...) make the mesh at
//   once: call them from OnStart or later.
// - Order each frame: moves by code are applied as warps, destinations are pushed, DetourCrowd
//   steps by the frame's game time, then positions and rotations are written (the crowd wins
//   for the rest of the frame).
