#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/render/DrawList2D.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/QualitySettings.h"
#include "host/render/Texture.h"

namespace host {

struct FrameSetup {
    int width = 1280;         // px, the window's drawable size
    int height = 720;         // px
    int sceneWidth = 1280;    // px, the 3D image (window size times the resolution scale)
    int sceneHeight = 720;    // px
    int msaaSamples = 0;      // within the device's sampleLimit(); 0 = single-sampled
    bool edgeFilter = false;  // smooth edges after the scene (when multisampling is wanted but missing)
    int shadowMapSize = 0;    // texels; 0 = no shadow pass this frame
    int anisotropy = 1;       // most anisotropic filtering of mipmapped textures; 1 = off
};

enum class ClearMode { Sky, SolidColour, DepthOnly, Nothing };

struct PointLightState {
    Vec3 position{0.0f};
    float range = 10.0f;  // m
    Vec3 colour{1.0f};    // colour times intensity
};

struct PassSetup {
    glm::ivec4 viewport{0, 0, 1, 1};  // px in the scene image: x, y from the bottom-left, width, height
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    ClearMode clear = ClearMode::Sky;
    Color clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    Color skyZenith{0.25f, 0.45f, 0.80f, 1.0f};
    Color skyHorizon{0.70f, 0.80f, 0.92f, 1.0f};
    Color skyGround{0.35f, 0.33f, 0.30f, 1.0f};
    Vec3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels, normalised
    Vec3 lightColour{1.0f};                  // colour times intensity
    Vec3 ambient{0.35f};
    bool fog = false;
    Color fogColour{0.7f, 0.8f, 0.9f, 1.0f};
    float fogStart = 50.0f;  // m
    float fogEnd = 300.0f;   // m
    std::array<PointLightState, 4> pointLights{};
    int pointLightCount = 0;
    ShadowMode shadows = ShadowMode::None;
    Mat4 shadowMatrix{1.0f};       // world to shadow-map texture space
    float shadowTexelSize = 0.0f;  // m of world one shadow-map texel covers
};

struct DynamicVertex {
    Vec3 position;
    Vec2 uv;
    Color colour;
};

// Geometry built on the CPU each frame: lines, trails, particles, debug lines.
struct DynamicBatch {
    enum class Primitive { Triangles, Lines };
    const std::vector<DynamicVertex>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
    const Texture* texture = nullptr;  // null: white
    Material::Blend blend = Material::Blend::Alpha;
    Primitive primitive = Primitive::Triangles;
    bool depthTest = true;
};

// The drawing backend. Calls come in this order each frame: beginFrame, an optional shadow pass
// (beginShadowPass, drawMesh..., endShadowPass), per camera beginPass and draws, endScene (the
// 3D image goes to the window), draw2D lists, endFrame. Counting is done by the caller.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual const char* name() const = 0;
    // The most samples per pixel the scene target can have; below 2 there is no multisampling.
    virtual int sampleLimit() const { return 4; }
    // What drives the device (the GL renderer string); the backend's name when nothing else.
    virtual std::string renderer() const { return name(); }
    // ms one full-window fill takes, measured now (a few frames' work); 0 without a GPU.
    virtual double measureFillMs() { return 0.0; }
    // Called at the start of every frame with the sizes to render at.
    virtual void beginFrame(const FrameSetup& /*setup*/) {}
    // Before the shadow casters are drawn from the light.
    virtual void beginShadowPass(const Mat4& /*lightViewProjection*/) {}
    // After the last shadow caster.
    virtual void endShadowPass() {}
    // Before the draws of one camera.
    virtual void beginPass(const PassSetup& /*pass*/) {}
    // One mesh with one material at each of count model matrices.
    virtual void drawMesh(const Mesh& /*mesh*/, const Material& /*material*/, const Mat4* /*models*/,
                          std::size_t /*count*/) {}
    virtual void drawDynamic(const DynamicBatch& /*batch*/) {}
    // After the last camera: the scene image is scaled onto the window.
    virtual void endScene() {}
    // A 2D list over the window, in window pixels.
    virtual void draw2D(const DrawList2D& /*list*/) {}
    // After the last 2D list, before the window swaps.
    virtual void endFrame() {}
    // The window image of this frame as RGBA rows from the top; false when there is none.
    virtual bool readPixels(std::vector<std::uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) { return false; }
};

}  // namespace host
