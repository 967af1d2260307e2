/*
 * Pairs a mesh with the material held by the Renderer base, and reflects the base's fields before
 * its own.
 */
#include "host/render/MeshRenderer.h"

#include "host/render/RenderReflect.h"

namespace host {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    setSharedMaterial(std::move(material));
}

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) { r.base<Renderer>().field("mesh", &MeshRenderer::mesh_); }

}  // namespace host
