/*
 * Forwards to the shared AssetCatalog for Mesh, wrapping each recipe so that its mesh carries the
 * registered name. A recipe may return null, which passes through unnamed.
 */
#include "host/render/MeshLibrary.h"

#include "host/core/AssetCatalog.h"

namespace host {

void MeshLibrary::add(std::string name, Recipe recipe) {
    AssetCatalog<Mesh>::shared().add(name, [name, recipe = std::move(recipe)] {
        std::shared_ptr<Mesh> mesh = recipe();
        if (mesh) mesh->setName(name);
        return mesh;
    });
}

std::shared_ptr<Mesh> MeshLibrary::get(std::string_view name) { return AssetCatalog<Mesh>::shared().get(name); }

std::vector<std::string> MeshLibrary::names() { return AssetCatalog<Mesh>::shared().names(); }

}  // namespace host
