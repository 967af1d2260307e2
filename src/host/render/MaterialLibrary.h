#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Material.h"

namespace host {

// Shared materials by path: "materials/TankOlive" is one instance for the whole run, so a
// recolour through any holder reaches every renderer that uses it. A name is either registered
// in code (add: a recipe; put: a material made elsewhere, as generated tank models publish
// theirs) or a content file assets/<name>.json holding an object of Material's fields
// (content/README.md). Registered names win over files.
class MaterialLibrary final {
public:
    using Recipe = std::function<std::shared_ptr<Material>()>;

    static void add(std::string name, Recipe recipe);
    static void put(std::string name, std::shared_ptr<Material> material);
    // The shared material, or null with the reason in why (no such name or file, or what is
    // wrong in the file: its path, the JSON pointer and what was expected).
    static std::shared_ptr<Material> get(std::string_view name, std::string* why = nullptr);
    // Registered or published in code (files are found on request).
    static std::vector<std::string> names();
};

}  // namespace host
