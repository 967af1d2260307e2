/*
 * Loads one object per registered class from its JSON file and caches it under the class name. A
 * load looks in the cache, finds the class, resolves the file, skips it if it was refused and has
 * not changed since, and then reads it. The cache and the refusals belong to one content root and
 * are dropped when its generation moves on, while the registered classes stay. Returned pointers
 * are owned by the cache, so they end with a clear or a change of root.
 */
#include "host/content/DataAssets.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "host/content/ContentFile.h"
#include "host/content/ContentRoot.h"
#include "host/core/Log.h"

namespace host {

namespace {

struct AssetClass {
    std::string name;
    std::type_index type;
    std::unique_ptr<Object> (*create)();
    // Converts to the registered class before the pointer becomes void*, since the field functions
    // take it as that class and its address may differ from that of the Object base.
    void* (*self)(Object&);
    const FieldTable* fields;
};

// What a refused file looked like, so it is read (and reported) again only once it changes.
struct FileStamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// classes is a deque so that an AssetClass pointer stays valid when more classes are appended.
struct Store {
    std::deque<AssetClass> classes;
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::unique_ptr<Object>> loaded;
    std::unordered_map<std::string, FileStamp> refused;
};

// The error_code overloads give fixed fallback values instead of throwing if the file vanishes
// between the caller's check and this call.
FileStamp stampOf(const std::filesystem::path& file) {
    std::error_code ec;
    return {std::filesystem::last_write_time(file, ec), std::filesystem::file_size(file, ec)};
}

Store& store() {
    static Store s;
    // Reach the maps through this function so that stale entries are dropped first. The store
    // starts at generation 0 and ContentRoot at 1, so the first call clears empty maps and records
    // the current number.
    if (s.generation != ContentRoot::generation()) {
        s.loaded.clear();
        s.refused.clear();
        s.generation = ContentRoot::generation();
    }
    return s;
}

const AssetClass* findClass(std::string_view name) {
    for (const AssetClass& c : store().classes) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

std::unique_ptr<Object> read(const AssetClass& cls, const std::filesystem::path& file) {
    const auto doc = ContentFile::read(file);
    LoadContext context(ContentRoot::display(file), "");
    if (!doc->is_object()) context.fail("a data asset {\"class\": ..., \"fields\": {...}}", *doc);
    for (const auto& [key, value] : doc->items()) {
        if (key != "class" && key != "fields") {
            LoadContext::Step step(context, key);
            context.fail("a key of a data asset: one of \"class\", \"fields\"");
        }
    }
    const auto name = doc->find("class");
    // The file repeats its class name, so a file copied or renamed to another class's name is
    // refused rather than read into the wrong type.
    if (name == doc->end() || *name != cls.name) {
        LoadContext::Step step(context, "class");
        context.fail(fmt::format("\"{}\", the class the file is named after", cls.name),
                     name == doc->end() ? nlohmann::json() : *name);
    }
    auto asset = cls.create();
    asset->setName(cls.name);
    if (const auto fields = doc->find("fields"); fields != doc->end()) {
        LoadContext::Step step(context, "fields");
        readFields(*cls.fields, cls.self(*asset), *fields, context, cls.name);
    }
    return asset;
}

}  // namespace

// The address of fields is kept for the life of the store, so the table must be static, not a
// temporary. The same name and class again is a no-op; a match on just one of them throws.
void DataAssets::addClass(std::string name, std::type_index type, Create create, Self self, const FieldTable& fields) {
    Store& s = store();
    for (const AssetClass& c : s.classes) {
        if (c.name == name && c.type == type) return;
        if (c.name == name || c.type == type)
            throw std::invalid_argument("data asset class \"" + name + "\" clashes with \"" + c.name + "\"");
    }
    s.classes.push_back({std::move(name), type, create, self, &fields});
}

Object* DataAssets::load(std::string_view name) {
    Store& s = store();
    if (const auto it = s.loaded.find(std::string(name)); it != s.loaded.end()) return it->second.get();
    const AssetClass* cls = findClass(name);
    if (!cls) {
        log::warning("no data asset class \"{}\" is registered", name);
        return nullptr;
    }
    const auto file = ContentRoot::resolveIn("assets", name, ".json");
    std::error_code ec;
    // A missing file is neither logged nor remembered, so a file added later is found by the next
    // call.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
    // Taken before the read: if the file is rewritten meanwhile, the stored stamp is the older one
    // and the next call tries again.
    const FileStamp stamp = stampOf(*file);
    if (const auto it = s.refused.find(cls->name); it != s.refused.end() && it->second == stamp) return nullptr;
    try {
        auto asset = read(*cls, *file);
        // Moving the unique_ptr into the map transfers ownership without moving the object, so raw
        // stays valid.
        Object* raw = asset.get();
        s.refused.erase(cls->name);
        s.loaded.emplace(cls->name, std::move(asset));
        return raw;
    } catch (const ContentException& e) {
        log::error("data asset not loaded: {}", e.error().describe());
        s.refused.insert_or_assign(cls->name, stamp);
        return nullptr;
    }
}

Object* DataAssets::load(const std::type_info& type) {
    for (const AssetClass& c : store().classes) {
        // Matches the exact class; asking for a base of a registered class finds nothing.
        if (c.type == std::type_index(type)) return load(c.name);
    }
    log::warning("no data asset class is registered for {}", detail::typeName(type));
    return nullptr;
}

void DataAssets::clear() {
    // Refusals go too, so a bad file that has not changed is read and reported again.
    store().loaded.clear();
    store().refused.clear();
}

}  // namespace host
