/*
 * Holds a material that stays shared until material() asks for a private copy; setting a new one
 * makes it shared again.
 */
#include "host/render/Renderer.h"

#include "host/render/RenderReflect.h"

namespace host {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!material_) return nullptr;
    // Cloning once keeps earlier edits on later calls.
    if (!ownsMaterial_) {
        material_ = material_->clone();
        ownsMaterial_ = true;
    }
    return material_.get();
}

void Renderer::reflect(Reflector<Renderer>& r) {
    r.field<bool>("enabled", &Renderer::enabled_).field("material", &Renderer::material_);
    r.field("castShadows", &Renderer::castShadows);
}

}  // namespace host
