#pragma once

#include "host/core/Component.h"
#include "host/nav/NavBakeSettings.h"

namespace host {

template <class T>
class Reflector;

// Scene-wide navmesh settings, on any one object of the scene; without one the defaults hold.
class NavMeshSettings final : public Component {
public:
    float agentRadius = 1.0f;  // m, clearance kept from walls and obstacles
    float agentHeight = 2.0f;  // m, lowest ceiling agents pass under
    float maxSlope = 45.0f;    // degrees, steepest walkable ground [0, 90)
    float stepHeight = 0.4f;   // m, highest ledge agents walk up or down
    float cellSize = 0.5f;     // m, voxel size on the ground; smaller is finer and slower to bake
    float cellHeight = 0.2f;   // m, voxel size upwards; the mesh lies up to this above the ground
    int maxAgents = 128;       // agents the crowd holds at once
    // Layers (one bit each) whose static box, sphere and capsule colliders are ground rather
    // than obstacles: platforms, ramps, bridges. Terrain and mesh colliders are always ground.
    int walkableLayers = 0;

    NavBakeSettings bakeSettings() const;

    // Fields in content files: the members above, by their names.
    static void reflect(Reflector<NavMeshSettings>& r);
};

}  // namespace host
