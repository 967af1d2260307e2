#pragma once

#include <memory>

#include "host/render/Mesh.h"
#include "host/render/Renderer.h"

namespace host {

template <class T>
class Reflector;

// Draws a mesh with the renderer's material at its object's transform. Renderers sharing a
// mesh and an instancing material draw together in one call per camera.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    bool isEffect() const override { return false; }

    // Level of detail: farther than lodDistance (m) from the camera, lodMesh is drawn instead
    // (nothing when it is null). lodDistance 0 draws mesh at every distance.
    std::shared_ptr<Mesh> lodMesh;
    float lodDistance = 0.0f;

    // Fields in content files: mesh, and Renderer's.
    static void reflect(Reflector<MeshRenderer>& r);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace host
