#include "host/render/MeshRenderer.h"

namespace host {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    setSharedMaterial(std::move(material));
}

}  // namespace host
