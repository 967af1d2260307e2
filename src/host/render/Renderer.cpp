#include "host/render/Renderer.h"

namespace host {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!material_) return nullptr;
    if (!ownsMaterial_) {
        material_ = material_->clone();
        ownsMaterial_ = true;
    }
    return material_.get();
}

}  // namespace host
