/*
 * Walks a model's part tree recursively, either to find a part by name or to add up triangles as
 * seen from near or far.
 */
#include "host/render/Model.h"

namespace host {

const ModelPart* ModelPart::find(const std::string& partName) const {
    if (name == partName) return this;
    for (const ModelPart& child : children) {
        if (const ModelPart* found = child.find(partName)) return found;
    }
    return nullptr;
}

namespace {

// Even when far, a part with lodDistance 0 counts its full mesh; one with a distance but no
// lodMesh counts 0.
std::size_t countTriangles(const ModelPart& part, bool far) {
    const Mesh* mesh = far && part.lodDistance > 0.0f ? part.lodMesh.get() : part.mesh.get();
    std::size_t n = mesh ? mesh->triangleCount() : 0;
    for (const ModelPart& child : part.children) n += countTriangles(child, far);
    return n;
}

}  // namespace

std::size_t Model::triangleCount() const { return countTriangles(root, false); }

std::size_t Model::lodTriangleCount() const { return countTriangles(root, true); }

}  // namespace host
