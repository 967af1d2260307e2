#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"

namespace host {

// One node of a composite model: a local pose and, optionally, a mesh drawn with a material.
struct ModelPart {
    std::string name;
    std::shared_ptr<Mesh> mesh;  // null: an empty pivot
    std::shared_ptr<Material> material;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    bool ownMaterial = false;  // each copy of the model gets its own clone of the material
    // Drawn instead of mesh beyond lodDistance m from the camera; null draws nothing there.
    std::shared_ptr<Mesh> lodMesh;
    float lodDistance = 0.0f;  // 0: mesh at every distance
    std::vector<ModelPart> children;

    // Depth-first search by name, this part included.
    const ModelPart* find(const std::string& partName) const;
};

// A tree of parts that ModelBuilder turns into scene objects; meshes and materials are shared
// between every copy.
struct Model {
    std::string name;
    ModelPart root;

    std::size_t triangleCount() const;
    // Triangles drawn from beyond every part's LOD distance.
    std::size_t lodTriangleCount() const;
};

}  // namespace host
