/*
 * Keeps parsed template files in one process-wide cache keyed by the path as written, so a
 * repeated request returns the same document without reading the file again. Lookups go through
 * cache(), which empties itself when the content root's generation has changed. document() throws
 * on failure where exists() answers false, and neither remembers a failure, so a file that appears
 * later is found.
 */
#include "host/content/TemplateLibrary.h"

#include <unordered_map>
#include <unordered_set>

#include "host/content/ContentError.h"
#include "host/content/ContentFile.h"
#include "host/content/ContentRoot.h"

namespace host {

namespace {

struct Cache {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> documents;
    std::unordered_set<std::string> found;  // paths known to name a template file
};

Cache& cache() {
    static Cache c;
    if (c.generation != ContentRoot::generation()) {
        c.documents.clear();
        c.found.clear();
        c.generation = ContentRoot::generation();
    }
    return c;
}

}  // namespace

std::shared_ptr<const nlohmann::json> TemplateLibrary::document(std::string_view path) {
    Cache& c = cache();
    const std::string key(path);
    if (const auto it = c.documents.find(key); it != c.documents.end()) return it->second;
    std::string why;
    const auto file = ContentRoot::resolveIn("templates", path, ".json", &why);
    if (!file) {
        ContentError error;
        error.file = "templates/" + key + ".json";
        error.expected = why + " for the path \"" + key + "\"";
        throw ContentException(std::move(error));
    }
    auto doc = ContentFile::read(*file);
    c.documents.emplace(key, doc);
    return doc;
}

bool TemplateLibrary::exists(std::string_view path) {
    Cache& c = cache();
    const std::string key(path);
    if (c.found.count(key)) return true;
    const auto file = ContentRoot::resolveIn("templates", path, ".json");
    // With an error code passed in, a file system failure here does not throw and counts as no
    // template.
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return false;
    c.found.insert(key);
    return true;
}

void TemplateLibrary::clear() {
    cache().documents.clear();
    cache().found.clear();
}

}  // namespace host
