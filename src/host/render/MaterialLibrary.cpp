/*
 * Finds materials by name, first among those registered in code and then among JSON files in the
 * content folder. Registered entries live in the shared catalog, while file materials have their
 * own cache tied to the content root's generation. A name found in the catalog therefore hides a
 * file of the same name.
 */
#include "host/render/MaterialLibrary.h"

#include <map>

#include "host/content/ContentError.h"
#include "host/content/ContentFile.h"
#include "host/content/ContentRoot.h"
#include "host/content/FieldTable.h"
#include "host/content/LoadContext.h"
#include "host/core/AssetCatalog.h"
#include "host/render/RenderReflect.h"

namespace host {

namespace {

AssetCatalog<Material>& catalog() { return AssetCatalog<Material>::shared(); }

// Materials read from files, per content folder (a new folder reads them afresh).
struct FileMaterials {
    std::uint64_t generation = 0;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
};

// Go through this function rather than keeping the map, since the generation check happens on each
// call. Clearing drops only the cache's references; materials still held elsewhere live on.
FileMaterials& files() {
    static FileMaterials f;
    if (f.generation != ContentRoot::generation()) {
        f.loaded.clear();
        f.generation = ContentRoot::generation();
    }
    return f;
}

// Returns null on a bad path, an absent file or a content error, and writes the reason only if why
// is given. Exceptions of other types pass through to the caller.
std::shared_ptr<Material> readFile(std::string_view name, std::string* why) {
    std::string reason;
    const auto file = ContentRoot::resolveIn("assets", name, ".json", &reason);
    if (!file) {
        if (why) *why = fmt::format("\"{}\" is not a content path: {}", name, reason);
        return nullptr;
    }
    std::error_code ec;
    // The error_code overload does not throw, so a failed file query ends up as the no-file
    // message.
    if (!std::filesystem::is_regular_file(*file, ec)) {
        if (why)
            *why = fmt::format("nobody registered \"{}\" and there is no file {}", name, ContentRoot::display(*file));
        return nullptr;
    }
    try {
        const auto doc = ContentFile::read(*file);
        LoadContext context(ContentRoot::display(*file), "");
        if (!doc->is_object()) context.fail("an object of material fields", *doc);
        auto material = std::make_shared<Material>();
        readFields(fieldTable<Material>(), material.get(), *doc, context, "host.Material");
        material->setName(std::string(name));
        return material;
    } catch (const ContentException& e) {
        if (why) *why = e.error().describe();
        return nullptr;
    }
}

}  // namespace

void MaterialLibrary::add(std::string name, Recipe recipe) {
    // The lambda holds its own copies of the name and recipe because it can run after add returns.
    // A recipe may return null, which is passed on unnamed.
    catalog().add(name, [name, recipe = std::move(recipe)] {
        std::shared_ptr<Material> m = recipe();
        if (m) m->setName(name);
        return m;
    });
}

void MaterialLibrary::put(std::string name, std::shared_ptr<Material> material) {
    // Naming must come before the moves below, which give up both the name and the pointer.
    if (material) material->setName(name);
    catalog().put(std::move(name), std::move(material));
}

std::shared_ptr<Material> MaterialLibrary::get(std::string_view name, std::string* why) {
    if (auto registered = catalog().get(name)) return registered;
    FileMaterials& f = files();
    if (auto found = f.loaded.find(name); found != f.loaded.end()) return found->second;
    auto material = readFile(name, why);
    // Failures are not cached, so a file that is added or corrected later is picked up by the next
    // get. Successes are shared: each caller receives the same material.
    if (material) f.loaded.emplace(std::string(name), material);
    return material;
}

std::vector<std::string> MaterialLibrary::names() { return catalog().names(); }

}  // namespace host
