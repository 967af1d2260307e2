#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Mesh.h"

namespace host {

// Meshes by name ("meshes/Crate"), one shared instance per name, made at the first request from a
// recipe the game registered. Content names a mesh by this name or by a primitive description
// (RenderReflect.h).
class MeshLibrary final {
public:
    using Recipe = std::function<std::shared_ptr<Mesh>()>;

    static void add(std::string name, Recipe recipe);
    // Null for a name nobody registered.
    static std::shared_ptr<Mesh> get(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace host
