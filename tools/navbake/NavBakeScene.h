#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace host {
class World;
}

// Builds the navigation part of a scene from a small JSON description: the objects with their
// transforms and their NavWalkableSurface / NavObstacle components, and the NavMeshSettings.
// Stands in for the content loader until that reads full scene files.
class NavBakeScene final {
public:
    // Throws std::runtime_error (with the JSON error) on a malformed description.
    static void build(host::World& world, const nlohmann::json& scene);
    static void load(host::World& world, const std::filesystem::path& file);
};

// Notes
// Format (every key optional unless said; lengths in m, angles in degrees):
// {
//   "navMeshSettings": {"agentRadius": 1, "agentHeight": 2, "maxSlope": 45, "stepHeight": 0.4,
//                       "cellSize": 0.5, "cellHeight": 0.2, "maxAgents": 128},
//   "objects": [
//     {"name": "Ground", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "walkable": {"shape": "box", "center": [0, -0.5, 0], "size": [400, 1, 400]}},
//     {"walkable": {"shape": "heightfield", "samplesX": 2, "samplesZ": 2, "spacing": [1, 1],
//                   "heights": [0, 0, 0, 0]}},
//     {"walkable": {"shape": "mesh", "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "indices": [0, 1, 2]}},
//     {"position": [5, 1.5, 5], "obstacle": {"center": [0, 0, 0], "size": [2, 3, 2]}}
//   ]
// }
