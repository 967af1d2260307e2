#pragma once

#include <cstdint>

namespace host {

// What one frame drew; both backends count the same way (the null backend draws into these).
struct RenderStats {
    int drawCalls = 0;           // every draw submitted: scene, shadows, effects, 2D
    int shadowDrawCalls = 0;     // of drawCalls, those of the shadow pass
    int drawCalls2D = 0;         // of drawCalls, GUI and UI batches
    std::int64_t triangles = 0;  // triangles submitted (instances times mesh triangles), shadows included
    int renderersDrawn = 0;      // mesh renderers that passed culling, summed over cameras
    int renderersCulled = 0;     // skipped by the view frustum or draw distance
    int cameras = 0;             // camera passes
    int particles = 0;           // live particles drawn
    int quads2D = 0;
    // Render passes: the shadow map, each camera, the multisample resolve or the edge filter,
    // the scaling of the scene onto the window and the 2D pass.
    int passes = 0;
    // Bytes of the textures this frame sampled (mip chains included) plus its render targets.
    std::int64_t textureBytes = 0;
};

}  // namespace host
