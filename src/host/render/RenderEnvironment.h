#pragma once

#include "host/core/Math.h"

namespace host {

// Scene-wide lighting and atmosphere, read every frame.
struct RenderEnvironment {
    Color ambient{0.38f, 0.40f, 0.45f, 1.0f};
    Color skyZenith{0.25f, 0.45f, 0.80f, 1.0f};
    Color skyHorizon{0.70f, 0.80f, 0.92f, 1.0f};
    Color skyGround{0.35f, 0.33f, 0.30f, 1.0f};
    bool fog = true;
    Color fogColour{0.70f, 0.78f, 0.88f, 1.0f};
    float fogStart = 80.0f;  // m; the quality's draw distance ends the fog
    float fogEnd = 0.0f;     // m; 0 = the quality level's draw distance
    // Used when no directional Light is enabled.
    Vec3 sunDirection{0.35f, -0.8f, 0.45f};  // the way the light travels
    Color sunColour{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.0f;
};

}  // namespace host
