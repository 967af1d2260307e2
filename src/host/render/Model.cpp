/*
 * Walks a model's part tree recursively, to look up a part by name or to total the triangles.
 */
#include "host/render/Model.h"

#include <functional>

namespace host {

const ModelPart* ModelPart::find(const std::string& partName) const {
    if (name == partName) return this;
    for (const ModelPart& child : children) {
        // Among duplicate names the first in depth-first order wins, even one deep inside an
        // earlier child.
        if (const ModelPart* found = child.find(partName)) return found;
    }
    return nullptr;
}

std::size_t Model::triangleCount() const {
    std::function<std::size_t(const ModelPart&)> count = [&](const ModelPart& part) {
        std::size_t n = part.mesh ? part.mesh->triangleCount() : 0;
        for (const ModelPart& child : part.children) n += count(child);
        return n;
    };
    return count(root);
}

}  // namespace host
