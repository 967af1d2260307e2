#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Named, shared assets of one kind (textures, meshes, materials): one instance per name for the
// whole run. The game registers a recipe per name at start-up; the asset is made at its first
// request and kept, so every user of a name holds the same instance (recolouring a shared
// material changes every renderer that uses it). The host holds the mechanism, never the game's
// list of names.
template <class T>
class AssetCatalog final {
public:
    using Recipe = std::function<std::shared_ptr<T>()>;

    // The catalogue of this kind shared by the whole process.
    static AssetCatalog& shared() {
        static AssetCatalog catalog;
        return catalog;
    }

    // Registers (or replaces) the recipe of a name; a made asset of that name is made again.
    void add(std::string name, Recipe recipe) {
        made_.erase(name);
        recipes_[std::move(name)] = std::move(recipe);
    }
    // Publishes an asset made elsewhere under a name (replacing a recipe of that name).
    void put(std::string name, std::shared_ptr<T> asset) {
        recipes_.erase(name);
        made_[std::move(name)] = std::move(asset);
    }
    // The one instance of the name, made now if needed; null for a name nobody registered.
    std::shared_ptr<T> get(std::string_view name) {
        if (auto found = made_.find(name); found != made_.end()) return found->second;
        auto recipe = recipes_.find(name);
        if (recipe == recipes_.end()) return nullptr;
        std::shared_ptr<T> asset = recipe->second();
        made_.emplace(std::string(name), asset);
        return asset;
    }
    // Every registered or published name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : recipes_) out.push_back(name);
        for (const auto& [name, asset] : made_) {
            if (!recipes_.contains(name)) out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::map<std::string, Recipe, std::less<>> recipes_;
    std::map<std::string, std::shared_ptr<T>, std::less<>> made_;
};

// Content names of assets carry their kind's folder ("textures/grass"); a name written without
// a folder is taken to be in the kind's folder ("grass" is "textures/grass").
inline std::string assetName(std::string_view folder, std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return std::string(folder) + "/" + std::string(name);
}

}  // namespace host
