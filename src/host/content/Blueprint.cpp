/*
 * Turns a scene or template JSON file into live objects in two phases. step() expands the file
 * into NodePlan and ComponentPlan records, applies overrides, creates and fills the components,
 * resolves references and, for scenes, prepares the templates that fields name. place() then
 * builds the objects in a world and assigns the references, so these content checks are over
 * before the world is touched. The plans hold raw pointers to each other, to scopes and into the
 * JSON, and State keeps all of these alive. A content error leaves as a ContentException and makes
 * the blueprint unusable.
 */
#include "host/content/Blueprint.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "host/content/ComponentRegistry.h"
#include "host/content/ContentFile.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentRoot.h"
#include "host/content/TemplateLibrary.h"
#include "host/core/Behaviour.h"
#include "host/core/World.h"

namespace host {

namespace {

using Json = nlohmann::json;

// Not allowed in a component list, but valid after the colon of a reference.
constexpr const char* kTransformType = "host.Transform";

struct NodePlan;
struct ComponentPlan;

// The id space of one file: a scene, a template, or one use of a template inside another file.
struct Scope {
    std::string file;    // content-relative path, for messages
    std::string prefix;  // "" for the top file, "<instance id>/" inside it, and so on
    int depth = 0;       // 0 for the top file, +1 per template use
    // The chain of parents shows whether a template is being used inside itself.
    const Scope* parent = nullptr;
    std::string templatePath;  // empty for the top file when it is a scene
    NodePlan* root = nullptr;  // a template's root object
};

// One written field value, not decoded until the Fill stage so that an override can still replace
// it. Scope and pointer travel with the value: a replacement resolves its ids and reports its
// errors in the file that wrote it.
struct FieldValue {
    std::string name;
    // Points into a document held by State::documents.
    const Json* value;
    const Scope* scope;  // where it was written: references resolve there
    std::string pointer;
};

// One component on its way from JSON to the world. Reading sets the type and the raw fields,
// fill() makes the instance, and place() gives the instance to its object.
struct ComponentPlan {
    const ComponentType* type = nullptr;
    NodePlan* node = nullptr;
    bool enabled = true;
    // Null until some file writes "enabled". fill() uses it when enabled is false, and a false can
    // come from such a write alone.
    const Scope* enabledScope = nullptr;
    std::string enabledPointer;
    std::vector<FieldValue> fields;
    std::unique_ptr<Component> instance;
    // Still points at the component after place() has moved the owning pointer away, so references
    // can be assigned then.
    Component* live = nullptr;
};

// One object before it exists. The defaults here are what an object gets for keys that its file
// and the overrides leave out.
struct NodePlan {
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Quat rotation = math::identity();
    Vec3 scale{1};
    std::vector<ComponentPlan*> components;
    std::vector<NodePlan*> children;
    // Null until place() has created the object.
    SceneObject* placed = nullptr;
};

// What an id or a reference leads to: an object alone, an object with one of its components, or an
// object with its transform. The component and the transform flag are not set together.
struct Target {
    NodePlan* node = nullptr;
    ComponentPlan* component = nullptr;
    bool transform = false;
};

// A reference met while reading a field. It waits until every component exists, since it may name
// one that is filled later; file and pointer are kept as text for the error message.
struct PendingRef {
    const Scope* scope;
    std::string key;
    ReferenceSlot slot;
    std::string file;
    std::string pointer;
    // Found by link() and used by place().
    Target target;
};

// Changes written in a using file for one template use, applied once the whole tree exists.
struct Override {
    int depth;
    const Scope* scope;   // the writing file
    std::string pointer;  // of the body
    const Json* body;
    NodePlan* node = nullptr;      // the instance root, for the use's own properties
    const Scope* inner = nullptr;  // else: key inside this template use
    std::string key;
};

struct WorkItem {
    const Json* object;
    std::string pointer;
    const Scope* scope;
    NodePlan* parent;
    int depth;  // object level in the hierarchy: 1 for a root
};

// The stages in the order they run. Blueprints that do not collect templates go from Link straight
// to Ready, and Spent stands both for placed and for failed.
enum class Stage { Start, Expand, Override, Fill, Link, Warm, Ready, Spent };

// Serves twice: as the keys an object override may have, and as the test for whether a template
// use changes its root's own properties.
const std::initializer_list<const char*> kPoseKeys = {"name",     "tag",      "layer", "active",
                                                      "position", "rotation", "scale"};
const std::initializer_list<const char*> kObjectKeys = {"id",       "name",     "tag",   "layer",      "active",
                                                        "position", "rotation", "scale", "components", "children"};
const std::initializer_list<const char*> kInstanceKeys = {"template", "id",         "name",     "tag",
                                                          "layer",    "active",     "position", "rotation",
                                                          "scale",    "components", "children", "overrides"};
const std::initializer_list<const char*> kComponentKeys = {"type", "id", "enabled", "fields"};
const std::initializer_list<const char*> kComponentOverrideKeys = {"enabled", "fields"};
const std::initializer_list<const char*> kSceneKeys = {"name", "objects"};

std::string keyList(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys) out += fmt::format("{}\"{}\"", out.empty() ? "" : ", ", k);
    return out;
}

bool contains(std::initializer_list<const char*> keys, const std::string& key) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

}  // namespace

struct Blueprint::State {
    class Context;

    bool isScene = true;
    std::string name;            // scene name or template path
    std::filesystem::path file;  // a scene read from this file rather than by name
    Stage stage = Stage::Start;

    // Deques, because scopes and plans are pointed at while more are added; growing at the end
    // leaves the existing elements where they are, which a vector would not.
    std::deque<Scope> scopes;
    std::deque<NodePlan> nodes;
    std::deque<ComponentPlan> components;
    std::vector<NodePlan*> roots;
    std::vector<std::shared_ptr<const Json>> documents;  // keeps the Json the plans point into
    // The key is the scope's prefix plus the id: "gun" inside the use "tank" is stored as
    // "tank/gun".
    std::unordered_map<std::string, Target> ids;
    // Where each id was written, so that a duplicate can name the first place.
    std::unordered_map<std::string, std::string> idPointers;
    std::vector<Override> overrides;
    std::vector<PendingRef> refs;
    std::deque<WorkItem> queue;
    std::size_t fillIndex = 0;
    // Numbers the template uses without an id across the whole load.
    int anonymousUses = 0;
    std::size_t expanded = 0;
    // Counts values as written, so an override that replaces a value adds to it as well.
    std::size_t fieldValues = 0;
    // Templates named by fields (spawned later, not part of this hierarchy). A scene prepares each
    // once after linking, and theirs in turn, so the sounds, textures and meshes they name are made
    // while the scene loads instead of in the frame that first spawns one.
    bool collectTemplates = false;
    std::vector<std::string> fieldTemplates;
    std::unordered_set<std::string> fieldTemplatesSeen;
    std::size_t warmIndex = 0;
    void noteFieldTemplate(const std::string& path) {
        if (collectTemplates && fieldTemplatesSeen.insert(path).second) fieldTemplates.push_back(path);
    }
    void warmNext();

    // Does not return, so callers can go on as if the check had passed, without an else.
    [[noreturn]] static void fail(const Scope& scope, const std::string& pointer, const std::string& expected) {
        ContentError error;
        error.file = scope.file;
        error.pointer = pointer;
        error.expected = expected;
        throw ContentException(std::move(error));
    }
    [[noreturn]] static void fail(const Scope& scope, const std::string& pointer, const std::string& expected,
                                  const Json& got) {
        fail(scope, pointer, fmt::format("{}, got {}", expected, LoadContext::describe(got)));
    }

    static std::string at(const std::string& pointer, std::string_view key) {
        std::string p = pointer;
        LoadContext::appendPointer(p, key);
        return p;
    }

    void start();
    NodePlan* object(const WorkItem& item);
    NodePlan* plainObject(const WorkItem& item);
    NodePlan* templateUse(const WorkItem& item);
    NodePlan& newNode(NodePlan* parent);
    void readComponents(NodePlan& node, const Json& list, const std::string& pointer, const Scope& scope);
    void readChildren(NodePlan& node, const Json& list, const std::string& pointer, const Scope& scope, int depth);
    void pose(NodePlan& node, const Json& object, const std::string& pointer, const Scope& scope);
    void checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& pointer,
                   const Scope& scope, const char* what);
    void defineId(const Scope& scope, const Json& object, const std::string& pointer, Target target);
    std::optional<Target> find(const Scope& scope, const std::string& key, std::string& why) const;
    void applyOverride(const Override& o);
    void fill(ComponentPlan& plan);
    void link(PendingRef& ref);
    float progress() const;
};

// The context handed to field codecs. It does not resolve references but stores them in State with
// their scope. It also notes the template paths that fields name. The scope is kept by address,
// which holds because scopes live in State's deque.
class Blueprint::State::Context final : public LoadContext {
public:
    Context(State& state, const Scope& scope, std::string pointer)
        : LoadContext(scope.file, std::move(pointer)), state_(state), scope_(scope) {}
    void reference(const std::string& key, ReferenceSlot slot) override {
        state_.refs.push_back({&scope_, key, std::move(slot), file(), pointer(), {}});
    }
    void checkTemplate(const std::string& path) override {
        // The base check goes first, so a path it rejects by throwing is not noted.
        LoadContext::checkTemplate(path);
        state_.noteFieldTemplate(path);
    }

private:
    State& state_;
    const Scope& scope_;
};

// Unknown keys are errors, so a misspelled key is reported with the allowed ones instead of being
// ignored.
void Blueprint::State::checkKeys(const Json& object, std::initializer_list<const char*> allowed,
                                 const std::string& pointer, const Scope& scope, const char* what) {
    if (!object.is_object()) fail(scope, pointer, fmt::format("{} (a JSON object)", what), object);
    for (const auto& [key, value] : object.items()) {
        if (!contains(allowed, key))
            fail(scope, at(pointer, key), fmt::format("a key of {}: one of {}", what, keyList(allowed)));
    }
}

// Opens the top scope, reads its document and queues the first objects. The scope gets a file name
// before anything is read, so that even a refused name has a place to report.
void Blueprint::State::start() {
    Scope& top = scopes.emplace_back();
    top.file = (isScene ? "scenes/" : "templates/") + name + ".json";
    std::shared_ptr<const Json> doc;
    if (!file.empty()) {
        top.file = file.string();
        doc = ContentFile::read(file);
    } else if (isScene) {
        std::string why;
        const auto file = ContentRoot::resolveIn("scenes", name, ".json", &why);
        if (!file) fail(top, "", why + " for the name \"" + name + "\"");
        doc = ContentFile::read(*file);
    } else {
        top.templatePath = name;
        doc = TemplateLibrary::document(name);  // cached after the first copy
    }
    documents.push_back(doc);
    if (isScene) {
        checkKeys(*doc, kSceneKeys, "", top, "a scene");
        // A scene opened by path may name itself: its "name" replaces the file stem set earlier. A
        // scene opened by name may leave the key out or repeat the same name.
        if (!file.empty()) {
            name = file.stem().string();
            if (const auto it = doc->find("name"); it != doc->end()) {
                if (!it->is_string() || it->get_ref<const std::string&>().empty())
                    fail(top, "/name", "a scene name", *it);
                name = it->get<std::string>();
            }
        } else if (const auto it = doc->find("name"); it != doc->end() && *it != name) {
            // A value that is not a string is unequal to the name too and is refused here.
            fail(top, "/name", fmt::format("the scene's file name \"{}\"", name), *it);
        }
        const auto objects = doc->find("objects");
        // A scene without objects is valid and simply leaves the queue empty.
        if (objects == doc->end()) return;
        if (!objects->is_array()) fail(top, "/objects", "an array of objects", *objects);
        for (std::size_t i = 0; i < objects->size(); ++i) {
            queue.push_back({&(*objects)[i], fmt::format("/objects/{}", i), &top, nullptr, 1});
        }
    } else {
        // A template file is itself one object, which becomes the single root.
        queue.push_back({doc.get(), "", &top, nullptr, 1});
    }
}

NodePlan& Blueprint::State::newNode(NodePlan* parent) {
    NodePlan& node = nodes.emplace_back();
    (parent ? parent->children : roots).push_back(&node);
    return node;
}

// Expands one queued object. The limits are tested before a node is made, so a load may reach them
// exactly. They count template contents as well, so a small file cannot grow without bound through
// the templates it uses.
NodePlan* Blueprint::State::object(const WorkItem& item) {
    ++expanded;
    if (item.depth > ContentLimits::kMaxObjectDepth)
        fail(*item.scope, item.pointer,
             fmt::format("objects nested at most {} levels deep, templates included", ContentLimits::kMaxObjectDepth));
    if (nodes.size() >= ContentLimits::kMaxObjectsPerLoad)
        fail(*item.scope, item.pointer,
             fmt::format("at most {} objects in one load, templates expanded", ContentLimits::kMaxObjectsPerLoad));
    NodePlan* node =
        item.object->is_object() && item.object->contains("template") ? templateUse(item) : plainObject(item);
    // A template file read on its own: its root is the one object of the top file.
    if (!isScene && item.scope == &scopes.front() && !item.parent) scopes.front().root = node;
    return node;
}

// Registers an id under its scope's prefix. Objects and components share one map, so within a file
// a component cannot have the same id as an object.
void Blueprint::State::defineId(const Scope& scope, const Json& object, const std::string& pointer, Target target) {
    const auto it = object.find("id");
    if (it == object.end()) return;
    const std::string idPointer = at(pointer, "id");
    if (!it->is_string()) fail(scope, idPointer, "an id string", *it);
    const std::string& id = it->get_ref<const std::string&>();
    // These characters have a meaning in references: '/' steps into a template use, ':' comes
    // before a component type, and '#' starts the made-up prefix of a use without an id.
    if (id.empty() || id.front() == '#' || id.find_first_of("/:") != std::string::npos) {
        fail(scope, idPointer, "an id without '/', ':' or a leading '#'", *it);
    }
    const std::string key = scope.prefix + id;
    if (const auto seen = idPointers.find(key); seen != idPointers.end()) {
        fail(scope, idPointer, fmt::format("an id unique in the file (\"{}\" is also at {})", id, seen->second));
    }
    idPointers.emplace(key, idPointer);
    ids.emplace(key, target);
}

// Reads the keys that are present and leaves the rest of the node alone. That lets the same method
// set up a new object and apply an override on top of one.
void Blueprint::State::pose(NodePlan& node, const Json& object, const std::string& pointer, const Scope& scope) {
    Context context(*this, scope, pointer);
    auto read = [&](const char* key, auto& value) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        // Extends the error pointer by the key while its value is read.
        LoadContext::Step step(context, key);
        FieldCodec<std::decay_t<decltype(value)>>::read(*it, value, context);
    };
    read("name", node.name);
    read("tag", node.tag);
    read("active", node.active);
    read("position", node.position);
    read("rotation", node.rotation);
    read("scale", node.scale);
    int layer = node.layer;
    read("layer", layer);
    // The node's own layer is already in range, so a bad number must come from this object, and
    // the key is there to be quoted.
    if (layer < 0 || layer > 31) fail(scope, at(pointer, "layer"), "a layer 0..31", object["layer"]);
    node.layer = layer;
}

NodePlan* Blueprint::State::plainObject(const WorkItem& item) {
    const Json& object = *item.object;
    const Scope& scope = *item.scope;
    checkKeys(object, kObjectKeys, item.pointer, scope, "an object");
    NodePlan& node = newNode(item.parent);
    // The id serves as the default name, and pose() replaces it if there is a "name". An id that
    // is not a string is left for defineId() to refuse.
    if (const auto id = object.find("id"); id != object.end() && id->is_string()) node.name = id->get<std::string>();
    defineId(scope, object, item.pointer, Target{&node});
    pose(node, object, item.pointer, scope);
    if (const auto list = object.find("components"); list != object.end()) {
        readComponents(node, *list, at(item.pointer, "components"), scope);
    }
    if (const auto list = object.find("children"); list != object.end()) {
        readChildren(node, *list, at(item.pointer, "children"), scope, item.depth + 1);
    }
    return &node;
}

// Adds component plans to a node without creating any component. For extra components on a
// template use, the node belongs to the template but the scope is the using file, so their ids and
// references resolve there.
void Blueprint::State::readComponents(NodePlan& node, const Json& list, const std::string& pointer,
                                      const Scope& scope) {
    if (!list.is_array()) fail(scope, pointer, "an array of components", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string entryPointer = fmt::format("{}/{}", pointer, i);
        checkKeys(entry, kComponentKeys, entryPointer, scope, "a component");
        const auto type = entry.find("type");
        if (type == entry.end()) fail(scope, entryPointer, "a \"type\" naming a registered component type");
        if (!type->is_string()) fail(scope, at(entryPointer, "type"), "a component type name", *type);
        if (*type == kTransformType) {
            fail(scope, at(entryPointer, "type"),
                 "a component type other than host.Transform (the pose is on the object)");
        }
        ComponentPlan& plan = components.emplace_back();
        plan.type = ComponentRegistry::find(type->get_ref<const std::string&>());
        if (!plan.type) fail(scope, at(entryPointer, "type"), "a registered component type", *type);
        plan.node = &node;
        node.components.push_back(&plan);
        defineId(scope, entry, entryPointer, Target{&node, &plan});
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) fail(scope, at(entryPointer, "enabled"), "true or false", *enabled);
            plan.enabled = enabled->get<bool>();
            plan.enabledScope = &scope;
            plan.enabledPointer = at(entryPointer, "enabled");
        }
        if (const auto fields = entry.find("fields"); fields != entry.end()) {
            const std::string fieldsPointer = at(entryPointer, "fields");
            if (!fields->is_object()) fail(scope, fieldsPointer, "an object of field values", *fields);
            // Added up before the values are stored, so a list that goes over the limit is refused
            // before its plans grow.
            fieldValues += fields->size();
            if (fieldValues > ContentLimits::kMaxFieldValuesPerLoad)
                fail(scope, fieldsPointer,
                     fmt::format("at most {} field values in one load, templates expanded",
                                 ContentLimits::kMaxFieldValuesPerLoad));
            for (const auto& [name, value] : fields->items()) {
                // Keeps the address of the JSON value, not a copy of it.
                plan.fields.push_back({name, &value, &scope, at(fieldsPointer, name)});
            }
        }
    }
}

// Queues the children instead of expanding them, which lets step() pause between objects. The
// queue is first in, first out, so parents come before their children and siblings keep their
// order.
void Blueprint::State::readChildren(NodePlan& node, const Json& list, const std::string& pointer, const Scope& scope,
                                    int depth) {
    if (!list.is_array()) fail(scope, pointer, "an array of objects", list);
    for (std::size_t i = 0; i < list.size(); ++i)
        queue.push_back({&list[i], fmt::format("{}/{}", pointer, i), &scope, &node, depth});
}

// Puts a template's root where the use stands. The root is expanded at once because the use's id,
// overrides and additions need it; the root's children wait in the queue. A template whose root is
// itself a template use comes back here through object().
NodePlan* Blueprint::State::templateUse(const WorkItem& item) {
    const Json& use = *item.object;
    const Scope& scope = *item.scope;
    checkKeys(use, kInstanceKeys, item.pointer, scope, "a template use");
    const std::string pathPointer = at(item.pointer, "template");
    const Json& pathValue = use["template"];
    if (!pathValue.is_string()) fail(scope, pathPointer, "a template path", pathValue);
    const std::string path = pathValue.get<std::string>();
    {
        Context context(*this, scope, pathPointer);
        context.LoadContext::checkTemplate(path);  // used here, so not one to warm
    }
    // Follows the files that led here, the top one included: if A uses B and B uses A, the second
    // A is refused. Using a template twice side by side is fine.
    for (const Scope* s = &scope; s; s = s->parent) {
        if (s->templatePath == path)
            fail(scope, pathPointer,
                 fmt::format("a template that does not contain itself (\"{}\" is used inside itself)", path));
    }
    if (scope.depth + 1 > ContentLimits::kMaxTemplateNesting)
        fail(scope, pathPointer,
             fmt::format("templates nested at most {} uses deep", ContentLimits::kMaxTemplateNesting));
    std::string id;
    if (const auto it = use.find("id"); it != use.end() && it->is_string()) id = it->get<std::string>();

    const auto doc = TemplateLibrary::document(path);
    documents.push_back(doc);
    Scope& inner = scopes.emplace_back();
    inner.file = "templates/" + path + ".json";
    // A use "left" inside "tank/" gets the prefix "tank/left/"; without an id it becomes something
    // like "tank/#1/". Written ids cannot start with '#', so the two do not clash.
    inner.prefix = scope.prefix + (id.empty() ? fmt::format("#{}", ++anonymousUses) : id) + "/";
    inner.depth = scope.depth + 1;
    inner.parent = &scope;
    inner.templatePath = path;
    // The root takes the use's parent and depth, so using a template adds no level of its own to
    // the hierarchy.
    NodePlan* root = object({doc.get(), "", &inner, item.parent, item.depth});
    --expanded;  // one unit for the whole use
    inner.root = root;
    // The use's id belongs to the outer file, so the root can be reached by it there and by the
    // template's own id inside.
    defineId(scope, use, item.pointer, Target{root});

    if (std::any_of(kPoseKeys.begin(), kPoseKeys.end(), [&](const char* k) { return use.contains(k); })) {
        // Stored rather than applied now, because overrides written in deeper files have to go
        // first.
        overrides.push_back({scope.depth, &scope, item.pointer, &use, root, nullptr, {}});
    }
    if (const auto list = use.find("overrides"); list != use.end()) {
        const std::string listPointer = at(item.pointer, "overrides");
        if (!list->is_object()) fail(scope, listPointer, "an object of overrides by id", *list);
        for (const auto& [key, body] : list->items()) {
            // The key is an id inside the template, looked up in the inner scope, while the values
            // and errors belong to the writing file.
            overrides.push_back({scope.depth, &scope, at(listPointer, key), &body, nullptr, &inner, key});
        }
    }
    if (const auto list = use.find("components"); list != use.end()) {
        readComponents(*root, *list, at(item.pointer, "components"), scope);
    }
    if (const auto list = use.find("children"); list != use.end()) {
        readChildren(*root, *list, at(item.pointer, "children"), scope, item.depth + 1);
    }
    return root;
}

// Resolves a key as seen from one file. "gun" gives what has that id, "gun:Type" a component of
// that object, and ":Type" a component of the template's root. On failure the result is empty and
// why holds the reason for the caller's message.
std::optional<Target> Blueprint::State::find(const Scope& scope, const std::string& key, std::string& why) const {
    const auto colon = key.rfind(':');
    const std::string objectKey = key.substr(0, colon);
    Target target;
    if (objectKey.empty()) {
        // A lone empty key names nothing, and the top file of a scene has no root to fall back on.
        if (colon == std::string::npos || !scope.root) {
            why = fmt::format("\"{}\" names nothing (\":Type\" names a component of a template's root)", key);
            return std::nullopt;
        }
        target.node = scope.root;
    } else {
        // The prefix keeps the search within this file and the templates it uses: "left/gun"
        // reaches into the use "left", but no key leads out to the parent file.
        const auto it = ids.find(scope.prefix + objectKey);
        if (it == ids.end()) {
            why = fmt::format("\"{}\" is no id in {}", objectKey, scope.file);
            return std::nullopt;
        }
        target = it->second;
    }
    if (colon == std::string::npos) return target;
    const std::string type = key.substr(colon + 1);
    if (target.component) {
        why = fmt::format("\"{}\" names a component already", objectKey);
        return std::nullopt;
    }
    if (type == kTransformType) {
        target.transform = true;
        return target;
    }
    // Type names must match exactly, and the first such component is taken.
    for (ComponentPlan* c : target.node->components) {
        if (c->type->name() == type) {
            target.component = c;
            return target;
        }
    }
    why = fmt::format("\"{}\" has no {} component", objectKey, type);
    return std::nullopt;
}

// Changes the plans before any component is created. With a node given, the body is the template
// use itself; otherwise the target is found by its key. A component target takes "enabled" and
// "fields", an object target the pose keys.
void Blueprint::State::applyOverride(const Override& o) {
    const Scope& scope = *o.scope;
    Target target{o.node};
    if (!o.node) {
        std::string why;
        const auto found = find(*o.inner, o.key, why);
        if (!found)
            fail(scope, o.pointer, fmt::format("an id inside template \"{}\" ({})", o.inner->templatePath, why));
        target = *found;
    }
    if (!target.component) {
        // The use's own keys were checked in templateUse() and include more than the pose keys, so
        // they are not tested against this list.
        if (!o.node) checkKeys(*o.body, kPoseKeys, o.pointer, scope, "an object override");
        pose(*target.node, *o.body, o.pointer, scope);
        return;
    }
    checkKeys(*o.body, kComponentOverrideKeys, o.pointer, scope, "a component override");
    ComponentPlan& plan = *target.component;
    if (const auto enabled = o.body->find("enabled"); enabled != o.body->end()) {
        if (!enabled->is_boolean()) fail(scope, at(o.pointer, "enabled"), "true or false", *enabled);
        plan.enabled = enabled->get<bool>();
        // The place moves with the value, so a later complaint about the flag points at the
        // override.
        plan.enabledScope = &scope;
        plan.enabledPointer = at(o.pointer, "enabled");
    }
    if (const auto fields = o.body->find("fields"); fields != o.body->end()) {
        const std::string fieldsPointer = at(o.pointer, "fields");
        if (!fields->is_object()) fail(scope, fieldsPointer, "an object of field values", *fields);
        fieldValues += fields->size();
        if (fieldValues > ContentLimits::kMaxFieldValuesPerLoad)
            fail(scope, fieldsPointer,
                 fmt::format("at most {} field values in one load, templates expanded",
                             ContentLimits::kMaxFieldValuesPerLoad));
        for (const auto& [name, value] : fields->items()) {
            FieldValue v{name, &value, &scope, at(fieldsPointer, name)};
            // The whole value is replaced, not merged, along with its scope and pointer. A field
            // the component did not have yet is added, and fill() checks whether the type knows
            // it.
            const auto same = std::find_if(plan.fields.begin(), plan.fields.end(),
                                           [&](const FieldValue& f) { return f.name == name; });
            if (same != plan.fields.end())
                *same = std::move(v);
            else
                plan.fields.push_back(std::move(v));
        }
    }
}

// Creates the component and reads its fields into it. It runs after the overrides, so each field
// is decoded once, with its final value. References found on the way go to State::refs.
void Blueprint::State::fill(ComponentPlan& plan) {
    plan.instance = plan.type->create();
    plan.live = plan.instance.get();
    if (!plan.enabled) {
        // The flag belongs to Behaviour, so other components cannot be turned off. Writing true
        // for them passes and has no effect.
        auto* behaviour = dynamic_cast<Behaviour*>(plan.live);
        if (!behaviour)
            fail(*plan.enabledScope, plan.enabledPointer,
                 fmt::format("true: {} has no enabled flag", plan.type->name()));
        behaviour->setEnabled(false);
    }
    void* self = plan.type->self(*plan.live);
    for (const FieldValue& v : plan.fields) {
        const FieldTable::Field* field = plan.type->fields().find(v.name);
        if (!field)
            fail(*v.scope, v.pointer,
                 fmt::format("a field of {} (one of: {})", plan.type->name(), plan.type->fields().names()));
        // Uses the scope of the value, not of the component: an override's references resolve in
        // the file that wrote the override.
        Context context(*this, *v.scope, v.pointer);
        field->read(self, *v.value, context);
    }
}

// Picks the exact object, component or transform a reference means. It needs all components filled
// first, because accepts() is asked about live instances. Nothing is assigned yet, since the
// objects do not exist before place().
void Blueprint::State::link(PendingRef& ref) {
    std::string why;
    const auto found = find(*ref.scope, ref.key, why);
    auto refuse = [&](const std::string& expected) {
        ContentError error;
        error.file = ref.file;
        error.pointer = ref.pointer;
        error.expected = expected;
        throw ContentException(std::move(error));
    };
    if (!found) refuse(fmt::format("a reference to {} in this file ({})", ref.slot.typeName, why));
    Target target = *found;
    // A slot for an object also takes the id of a component and then means the object it sits on.
    if (ref.slot.toObject) {
        target.component = nullptr;
        target.transform = false;
    } else if (target.component) {
        // A component named by id or type must fit the slot itself; the others on the object are
        // not tried.
        if (!ref.slot.accepts(*target.component->live)) {
            refuse(fmt::format("a reference to {} (\"{}\" is a {})", ref.slot.typeName, ref.key,
                               target.component->type->name()));
        }
    } else {
        // A throwaway transform to ask whether the slot would take one, as the real one does not
        // exist yet.
        const Transform probe;
        const bool wantsTransform = ref.slot.accepts(probe);
        if (!target.transform) {
            // With just an object named, the first component that fits wins, and the transform is
            // used when none does.
            for (ComponentPlan* c : target.node->components) {
                if (ref.slot.accepts(*c->live)) {
                    target.component = c;
                    break;
                }
            }
            target.transform = !target.component && wantsTransform;
        }
        if (!target.component && !(target.transform && wantsTransform)) {
            refuse(fmt::format("a reference to {} (\"{}\" has none)", ref.slot.typeName, ref.key));
        }
    }
    ref.target = target;
}

void Blueprint::State::warmNext() {
    const std::string path = fieldTemplates[warmIndex++];
    const std::unique_ptr<Blueprint> used = Blueprint::forTemplate(path);
    used->state_->collectTemplates = true;
    try {
        used->prepare();
    } catch (const ContentException&) {
        return;  // reported when something spawns it, as without warming
    }
    for (const std::string& inner : used->state_->fieldTemplates) noteFieldTemplate(inner);
}

// The stages share the range: expanding goes up to 0.5, filling to 0.95, and warming takes the
// rest. The +1 in each divisor avoids dividing by 0 and keeps a stage below its upper end until it
// is left.
float Blueprint::State::progress() const {
    switch (stage) {
        case Stage::Start:
            return 0.0f;
        case Stage::Expand:
            // Measured against the objects known so far: 3 expanded and 4 queued give 0.5 * 3 / 8,
            // about 0.19.
            return 0.5f * static_cast<float>(expanded) / static_cast<float>(expanded + queue.size() + 1);
        case Stage::Override:
            return 0.5f;
        case Stage::Fill:
            // With 4 of 10 components filled this is 0.5 + 0.45 * 4 / 11, about 0.66.
            return 0.5f + 0.45f * static_cast<float>(fillIndex) / static_cast<float>(components.size() + 1);
        case Stage::Link:
            return 0.95f;
        case Stage::Warm:
            return 0.95f + 0.05f * static_cast<float>(warmIndex) / static_cast<float>(fieldTemplates.size() + 1);
        case Stage::Ready:
        case Stage::Spent:
            return 1.0f;
    }
    return 0.0f;
}

Blueprint::Blueprint(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is a complete type that can be deleted.
Blueprint::~Blueprint() = default;

// Reads nothing yet: a missing or bad file shows up as an exception from step() or prepare().
std::unique_ptr<Blueprint> Blueprint::forScene(std::string name) {
    auto state = std::make_unique<State>();
    state->name = std::move(name);
    state->collectTemplates = true;
    return std::unique_ptr<Blueprint>(new Blueprint(std::move(state)));
}

std::unique_ptr<Blueprint> Blueprint::forSceneFile(std::filesystem::path file) {
    auto state = std::make_unique<State>();
    // Taken before the path is moved away. It is the name until the file has been read, and stays
    // so if the file gives none.
    state->name = file.stem().string();
    state->file = std::move(file);
    state->collectTemplates = true;
    return std::unique_ptr<Blueprint>(new Blueprint(std::move(state)));
}

const std::string& Blueprint::name() const { return state_->name; }

// Does not collect templates, so after linking the blueprint is ready without a Warm stage.
std::unique_ptr<Blueprint> Blueprint::forTemplate(std::string path) {
    auto state = std::make_unique<State>();
    state->isScene = false;
    state->name = std::move(path);
    return std::unique_ptr<Blueprint>(new Blueprint(std::move(state)));
}

// Does up to budget units of work and returns true once the blueprint is ready; on false, call it
// again. A queued object, a component and a warmed template cost one unit each. Overrides and
// linking cost one unit as a whole, however many there are, so such a step can take longer than
// its budget suggests.
bool Blueprint::step(int budget) {
    State& s = *state_;
    try {
        while (budget > 0) {
            switch (s.stage) {
                case Stage::Start:
                    s.start();
                    s.stage = Stage::Expand;
                    --budget;
                    break;
                case Stage::Expand:
                    if (s.queue.empty()) {
                        // Leaving a finished stage costs nothing, so the loop goes on to the next
                        // one with the same budget.
                        s.stage = Stage::Override;
                        break;
                    }
                    {
                        // Copied out, because pop_front() destroys the element before object()
                        // uses it.
                        const WorkItem item = s.queue.front();
                        s.queue.pop_front();
                        s.object(item);
                    }
                    --budget;
                    break;
                case Stage::Override:
                    // Inner files first, so that the file using a template has the last word.
                    std::stable_sort(s.overrides.begin(), s.overrides.end(),
                                     [](const Override& a, const Override& b) { return a.depth > b.depth; });
                    // These wait for an empty queue because an override may name an object deep
                    // inside its template. A use in the top file has depth 0 and comes after one
                    // written in a template at depth 1.
                    for (const Override& o : s.overrides) s.applyOverride(o);
                    s.stage = Stage::Fill;
                    --budget;
                    break;
                case Stage::Fill:
                    if (s.fillIndex == s.components.size()) {
                        s.stage = Stage::Link;
                        break;
                    }
                    s.fill(s.components[s.fillIndex++]);
                    --budget;
                    break;
                case Stage::Link:
                    for (PendingRef& ref : s.refs) s.link(ref);
                    s.stage = s.collectTemplates ? Stage::Warm : Stage::Ready;
                    --budget;
                    break;
                case Stage::Warm:
                    if (s.warmIndex == s.fieldTemplates.size()) {
                        s.stage = Stage::Ready;
                        return true;
                    }
                    s.warmNext();
                    --budget;
                    break;
                case Stage::Ready:
                    return true;
                case Stage::Spent:
                    throw std::logic_error("blueprint already placed or failed");
            }
        }
    } catch (const ContentException&) {
        // Marked first, so a later step() or place() throws a logic error instead of carrying on
        // with half-built plans.
        s.stage = Stage::Spent;
        throw;
    } catch (const nlohmann::json::exception& e) {
        // A value no check foresaw: still a content error of this load, never a crash.
        s.stage = Stage::Spent;
        ContentError error;
        // The scope being read is not known here, so the error names the top file.
        error.file = s.scopes.empty() ? s.name : s.scopes.front().file;
        error.expected = fmt::format("readable content ({})", e.what());
        throw ContentException(std::move(error));
    }
    // The last unit may have been spent on reaching Ready, which counts as done.
    return s.stage == Stage::Ready;
}

void Blueprint::prepare() {
    while (!step(INT_MAX)) {
    }
}

// False again once the blueprint has been placed.
bool Blueprint::ready() const { return state_->stage == Stage::Ready; }

float Blueprint::progress() const { return state_->progress(); }

// Creates the objects below parent, or as roots of the world when it is null, and returns the top
// ones in file order. It works once per blueprint, because the component instances are moved into
// the objects.
std::vector<SceneObject*> Blueprint::place(World& world, Transform* parent) {
    State& s = *state_;
    if (s.stage != Stage::Ready) throw std::logic_error("blueprint placed before it was prepared");
    // Set before anything is created, so a failure halfway does not leave a blueprint that could
    // be placed again.
    s.stage = Stage::Spent;
    std::vector<SceneObject*> roots;
    // A lambda has no name for itself inside its body, so it is passed in as self to build the
    // children.
    auto create = [&](auto& self, NodePlan& node, Transform* under) -> SceneObject& {
        SceneObject& o = world.createObject(node.name, under);
        node.placed = &o;
        o.setTag(node.tag);
        o.setLayer(node.layer);
        o.transform().setLocalPosition(node.position);
        o.transform().setLocalRotation(node.rotation);
        o.transform().setLocalScale(node.scale);
        for (ComponentPlan* c : node.components) o.addComponentDeferred(std::move(c->instance));
        for (NodePlan* child : node.children) self(self, *child, &o.transform());
        // Comes after the components and children, so the subtree is complete when the object gets
        // its active state.
        o.setActive(node.active);
        return o;
    };
    for (NodePlan* root : s.roots) roots.push_back(&create(create, *root, parent));
    // A second pass, because a reference may point to an object created later than its owner.
    for (PendingRef& ref : s.refs) {
        SceneObject* object = ref.target.node->placed;
        // Transforms are looked up now through the placed object; plans could carry just a flag
        // for them. A slot for an object gets a null component.
        Component* component =
            ref.target.component ? ref.target.component->live : (ref.target.transform ? &object->transform() : nullptr);
        ref.slot.assign(object, component);
    }
    return roots;
}

}  // namespace host
