#pragma once

#include <string>
#include <vector>

namespace host {

enum class ShadowMode { None, Hard, Soft };

// What one quality level changes in the renderer.
struct QualityLevel {
    std::string name;
    float resolutionScale = 1.0f;  // 3D scene resolution relative to the window, 0.25..1
    int msaaSamples = 0;           // 0 = off; clamped to what the GPU offers
    ShadowMode shadows = ShadowMode::None;
    int shadowMapSize = 0;         // texels per side
    float shadowDistance = 0.0f;   // m from the camera covered by the shadow map
    float drawDistance = 200.0f;   // m; farther renderers are skipped and the far plane is clamped
    float particleDensity = 1.0f;  // fraction of emitted particles kept
    int maxPointLights = 4;        // per draw
    int anisotropy = 1;            // anisotropic filtering of mipmapped textures (ground at a distance); 1 = off
};

// The run-wide quality level (0..5), switchable while running; the renderer reads it every frame.
class QualitySettings final {
public:
    static int level();
    // Clamped to 0..count()-1.
    static void setLevel(int level);
    static int count();
    static const std::vector<std::string>& names();
    static const QualityLevel& current();
    static const QualityLevel& at(int level);  // clamped
};

}  // namespace host
