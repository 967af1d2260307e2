#pragma once

#include <vector>

#include "host/render/RenderDevice.h"

namespace host::test {

// A null backend that keeps what it was asked to draw in the last frame.
class RecordingDevice final : public RenderDevice {
public:
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        std::size_t instances;
        bool shadow;
    };

    const char* name() const override { return "recording"; }
    int sampleLimit() const override { return samples; }
    void beginFrame(const FrameSetup& setup) override {
        frame = setup;
        passes.clear();
        meshes.clear();
        dynamic.clear();
        lists2D = 0;
        inShadow = false;
    }
    void beginShadowPass(const Mat4&) override { inShadow = true; }
    void endShadowPass() override { inShadow = false; }
    void beginPass(const PassSetup& pass) override { passes.push_back(pass); }
    void drawMesh(const Mesh& mesh, const Material& material, const Mat4*, std::size_t count) override {
        meshes.push_back({&mesh, &material, count, inShadow});
    }
    void drawDynamic(const DynamicBatch& batch) override { dynamic.push_back(batch.indices->size()); }
    void draw2D(const DrawList2D&) override { ++lists2D; }

    int samples = 4;  // the most the pretend GPU offers
    FrameSetup frame;
    std::vector<PassSetup> passes;
    std::vector<MeshDraw> meshes;
    std::vector<std::size_t> dynamic;  // index count of each dynamic batch
    int lists2D = 0;
    bool inShadow = false;
};

}  // namespace host::test
