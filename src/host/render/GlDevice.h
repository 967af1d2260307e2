#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "host/render/RenderDevice.h"

namespace host {

// The OpenGL ES 3.0 backend. Needs a current GL context (Window makes one) for its whole life.
// The 3D scene renders into an offscreen target at the quality level's resolution scale and
// sample count, then is scaled onto the window; 2D lists draw at the window's full resolution.
class GlDevice final : public RenderDevice {
public:
    // Null (and a log line) when the shaders do not build on this context.
    static std::unique_ptr<GlDevice> create();
    ~GlDevice() override;

    const char* name() const override { return "gles3"; }
    void beginFrame(const FrameSetup& setup) override;
    void beginShadowPass(const Mat4& lightViewProjection) override;
    void endShadowPass() override;
    void beginPass(const PassSetup& pass) override;
    void drawMesh(const Mesh& mesh, const Material& material, const Mat4* models, std::size_t count) override;
    void drawDynamic(const DynamicBatch& batch) override;
    void endScene() override;
    void draw2D(const DrawList2D& list) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // What the context reports (renderer string, GL version), for the log.
    const std::string& description() const { return description_; }
    int maxSamples() const { return maxSamples_; }
    int sampleLimit() const override { return maxSamples_; }
    // Offers at most this many samples (a driver whose multisampling is broken, tests).
    void limitSamples(int samples) { maxSamples_ = std::min(maxSamples_, samples); }
    std::string renderer() const override { return rendererName_; }
    double measureFillMs() override;

private:
    struct State;
    GlDevice();
    bool init();

    std::unique_ptr<State> s_;
    std::string description_;
    std::string rendererName_;
    int maxSamples_ = 0;
};

}  // namespace host
