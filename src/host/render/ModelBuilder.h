#pragma once

#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/render/Model.h"

namespace host {

// Turns a Model into scene objects: one per part, named after it, with a MeshRenderer for
// parts that have a mesh. Meshes and materials are shared, except parts marked ownMaterial.
class ModelBuilder final {
public:
    static SceneObject& instantiate(World& world, const Model& model, Transform* parent = nullptr);
};

}  // namespace host
