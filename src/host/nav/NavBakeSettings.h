#pragma once

namespace host {

// How a navmesh is voxelised and which agent it is shaped for. Every field is part of the cache
// key, so changing one rebuilds the mesh.
struct NavBakeSettings {
    float cellSize = 0.5f;              // m, voxel size on the ground plane (> 0)
    float cellHeight = 0.2f;            // m, voxel size upwards (> 0)
    float agentRadius = 1.0f;           // m, walls and obstacles are kept this far away (>= 0)
    float agentHeight = 2.0f;           // m, lowest ceiling the agent fits under (> 0)
    float agentMaxSlope = 45.0f;        // degrees, steepest walkable ground [0, 90)
    float agentMaxClimb = 0.4f;         // m, highest step the agent walks up or down (>= 0)
    float edgeMaxLength = 12.0f;        // m, longest border edge of a polygon (0: unlimited)
    float edgeMaxError = 1.3f;          // voxels, how far a simplified border strays from the voxels
    float regionMinSize = 8.0f;         // voxels (side of a square), smaller islands are dropped
    float regionMergeSize = 20.0f;      // voxels (side of a square), smaller regions are merged
    float detailSampleDistance = 6.0f;  // cells, height sampling step of the detail mesh (0: none)
    float detailMaxError = 1.0f;        // cells of height, detail mesh tolerance
};

}  // namespace host
