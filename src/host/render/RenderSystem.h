#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/core/Service.h"
#include "host/core/World.h"
#include "host/render/AdaptiveResolution.h"
#include "host/render/DebugLines.h"
#include "host/render/DrawList2D.h"
#include "host/render/RenderDevice.h"
#include "host/render/RenderEnvironment.h"
#include "host/render/RenderStats.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"

namespace host {

class Camera;
class Window;
class MeshRenderer;

// Draws a world each frame through a backend. In OnRender: effects advance, then every
// enabled camera in depth order draws the enabled renderers of active objects (after one
// shadow pass from the sun); in OnAfterGui: the UI overlay, then the Gui pass's list on top, then
// the frame is presented (and captured when asked). Without a device it uses the null one,
// which counts the same draws without drawing.
class RenderSystem final : public Service {
public:
    explicit RenderSystem(World& world, std::unique_ptr<RenderDevice> device = nullptr, Window* window = nullptr);
    ~RenderSystem() override;

    void OnRender() override;
    void OnBeforeGuiCall() override;
    void OnAfterGui() override;

    RenderDevice& device() { return *device_; }
    Window* window() const { return window_; }
    // What the last finished frame drew.
    const RenderStats& stats() const { return stats_; }
    RenderEnvironment& environment() { return environment_; }

    // The UI toolkit's list for this frame, drawn before the Gui pass and cleared after drawing.
    DrawList2D& overlay() { return overlay_; }
    // Called in order each frame, just before the overlay is drawn, to fill it.
    void addOverlayPainter(std::function<void(DrawList2D&)> painter);
    DebugLines& debugLines() { return debugLines_; }

    // Writes the next finished frame to a PNG (read before the swap). Needs a GL device.
    void requestScreenshot(std::string path);
    // Keeps the next finished frame's pixels in lastCapture().
    void requestCapture() { captureRequested_ = true; }
    const Screenshot& lastCapture() const { return capture_; }

    // The screen size used without a window, px (default 1280x720).
    void setHeadlessSize(int width, int height);

    // Off: a run nobody watches (headless, no screenshot). Effects still advance and cameras
    // still answer Camera::current(), but no draw lists are built, no text is shaped for the
    // overlay and the Gui pass records nothing. On by default.
    void setDrawing(bool on);
    bool drawing() const { return drawing_; }
    // Whether anyone sees the world's frames: false when its render system does not draw, so
    // work that only changes what is seen (a bar turned to the camera, a fading flash) can skip.
    // A world without a render system counts as watched.
    static bool watched(const World& world);

    // In a window, the 3D resolution follows the frame rate (AdaptiveResolution), fed the real
    // frame times; on by default. Off, the quality level's own resolution holds.
    void setAdaptiveResolution(bool on);
    const AdaptiveResolution& adaptiveResolution() const { return adaptive_; }

private:
    struct Item;
    void gather();
    void shadowPass(const std::vector<Camera*>& cameras);
    void drawCamera(Camera& camera);
    void drawMeshes(std::vector<const Item*>& items, bool shadow);
    void drawEffects(Camera& camera, const CameraView& view);
    void submitMesh(const Mesh& mesh, const Material& material, const Mat4* models, std::size_t count, bool shadow);
    void submitDynamic(const DynamicBatch& batch);
    void submit2D(const DrawList2D& list);
    void noteTexture(const Texture* texture);
    void countFrameMemory();
    // Every kStatsInterval of real time, the last frame's stats as a "render_stats" trace event.
    void traceStats();
    static constexpr float kStatsInterval = 1.0f;  // s
    bool inWorld(const Component& component) const;

    World& world_;
    std::unique_ptr<RenderDevice> device_;
    Window* window_;
    RenderEnvironment environment_;
    RenderStats frameStats_;
    RenderStats stats_;
    FrameSetup frame_;
    DrawList2D overlay_;
    std::vector<std::function<void(DrawList2D&)>> painters_;
    DebugLines debugLines_;
    std::vector<Item> items_;
    std::vector<Mat4> instanceScratch_;
    std::vector<DynamicVertex> dynamicVertices_;
    std::vector<std::uint32_t> dynamicIndices_;
    PassSetup passTemplate_;
    AdaptiveResolution adaptive_;
    bool adaptiveOn_ = true;
    float statsClock_ = 0.0f;  // s since the last traced stats
    std::unordered_set<const Texture*> texturesSeen_;
    bool shadowsReady_ = false;
    std::string screenshotPath_;
    bool drawing_ = true;
    bool captureRequested_ = false;
    Screenshot capture_;
    int headlessWidth_ = 1280;
    int headlessHeight_ = 720;
};

}  // namespace host
