/*
 * Turns JSON values from content files into meshes, textures, materials and tank styles. A name is
 * looked up in a library, while a primitive or an inline material is built here and shared through
 * a cache keyed by its description. A mesh description passes through MeshParams: defaults first,
 * then the file's values, then a text key, and geometry is built only if no live mesh has that
 * key. Rejected input goes to LoadContext::fail(), which must not return, because the code after
 * it uses the value as if it had passed.
 */
#include "host/render/RenderReflect.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/render/HeightField.h"
#include "host/render/MaterialLibrary.h"
#include "host/render/MeshLibrary.h"
#include "host/render/Primitives.h"
#include "host/render/TextureLibrary.h"

namespace host {

namespace {

std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += fmt::format("{}\"{}\"", out.empty() ? "" : ", ", name);
    return out;
}

// Assets made from equal descriptions are shared while anyone holds them.
template <class T>
std::shared_ptr<T> shared(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
    // Each T gets its own map, so a mesh key can't meet a material key. Weak pointers leave
    // ownership with the users of the asset.
    static std::map<std::string, std::weak_ptr<T>> cache;
    if (auto found = cache.find(key); found != cache.end()) {
        if (auto alive = found->second.lock()) return alive;
    }
    std::shared_ptr<T> made = make();
    // Expired entries are swept only when a new one is due and the map holds 256 or more. Live
    // entries stay, so 256 is not an upper limit.
    if (cache.size() >= 256) std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[key] = made;
    return made;
}

// The parameters of a mesh description, defaults per primitive.
struct MeshParams {
    std::string primitive;
    Vec3 size{1.0f};
    // Plane and terrain read "size" into this pair; box reads it into the three-part size above.
    Vec2 area{10.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;
    int rings = 16;
    int subdivisions = 1;
    int resolution = 65;
    std::uint32_t seed = 1;
    float uvTiles = 1.0f;
};

const std::vector<std::string>& primitiveNames() {
    static const std::vector<std::string> names{"box", "cylinder", "sphere", "capsule", "plane", "terrain"};
    return names;
}

// The keys each primitive takes besides "primitive".
const std::vector<std::string>& keysOf(const std::string& primitive) {
    static const std::map<std::string, std::vector<std::string>> keys{
        {"box", {"size"}},
        {"cylinder", {"radius", "height", "segments"}},
        {"sphere", {"radius", "segments", "rings"}},
        {"capsule", {"radius", "height", "segments", "rings"}},
        {"plane", {"size", "subdivisions", "uvTiles"}},
        {"terrain", {"size", "height", "resolution", "seed", "uvTiles"}},
    };
    // at() throws for a name without an entry, so callers check the name against primitiveNames()
    // first, and both lists must hold the same names.
    return keys.at(primitive);
}

// Must run after the primitive is set and before any parameter is read. A terrain that gives only
// "height": 3 then keeps its 100 by 100 area and 10 uvTiles, while 3 replaces the 6.
void defaultsFor(MeshParams& p) {
    if (p.primitive == "terrain") {
        p.area = Vec2(100.0f);
        p.height = 6.0f;
        p.uvTiles = 10.0f;
    }
}

template <class V>
void readBounded(const nlohmann::json& j, V& v, V low, V high, LoadContext& c) {
    FieldCodec<V>::read(j, v, c);
    // Both ends are allowed: for segments, 3 and 256 pass and 2 fails.
    if (v < low || v > high) c.fail(fmt::format("a number from {} to {}", low, high), j);
}

void readPositive(const nlohmann::json& j, float& v, LoadContext& c) {
    FieldCodec<float>::read(j, v, c);
    // Written as a negated test so that NaN fails too; v <= 0 would let it through.
    if (!(v > 0.0f)) c.fail("a number above 0", j);
}

template <int N>
void readPositiveSize(const nlohmann::json& j, glm::vec<N, float>& v, LoadContext& c) {
    FieldCodec<glm::vec<N, float>>::read(j, v, c);
    for (int i = 0; i < N; ++i) {
        if (!(v[i] > 0.0f)) c.fail(fmt::format("an array of {} numbers above 0", N), j);
    }
}

// A key with no branch here is dropped silently. The caller has already checked it against
// keysOf(), so a new parameter needs an entry in both places.
void readParam(const std::string& key, const nlohmann::json& j, MeshParams& p, LoadContext& c) {
    bool flat = p.primitive == "plane" || p.primitive == "terrain";
    if (key == "size" && flat) return readPositiveSize<2>(j, p.area, c);
    if (key == "size") return readPositiveSize<3>(j, p.size, c);
    if (key == "radius") return readPositive(j, p.radius, c);
    if (key == "height") return readPositive(j, p.height, c);
    if (key == "segments") return readBounded(j, p.segments, 3, 256, c);
    if (key == "rings") return readBounded(j, p.rings, 2, 256, c);
    if (key == "subdivisions") return readBounded(j, p.subdivisions, 1, 512, c);
    if (key == "resolution") return readBounded(j, p.resolution, 2, 1025, c);
    if (key == "seed") return FieldCodec<std::uint32_t>::read(j, p.seed, c);
    if (key == "uvTiles") return readPositive(j, p.uvTiles, c);
}

std::shared_ptr<Mesh> makeMesh(const MeshParams& p) {
    if (p.primitive == "box") return Primitives::box(p.size);
    if (p.primitive == "cylinder") return Primitives::cylinder(p.radius, p.height, p.segments);
    if (p.primitive == "sphere") return Primitives::sphere(p.radius, p.segments, p.rings);
    if (p.primitive == "capsule") return Primitives::capsule(p.radius, p.height, p.segments, p.rings);
    if (p.primitive == "plane") return Primitives::plane(p.area, p.subdivisions, p.uvTiles);
    // Terrain is the fall-through case, so a new primitive needs its own branch above or it would
    // come out as a height field.
    return HeightField(p.resolution, p.seed).mesh(p.area, p.height, p.uvTiles);
}

// Holds every field of MeshParams; one left out would make different meshes share a key. Fields
// the primitive doesn't take stay at their defaults, so "box" and a box object with size [1, 1, 1]
// give the same key.
std::string keyOf(const MeshParams& p) {
    return fmt::format("{} {} {} {} {} {} {} {} {} {} {} {} {} {}", p.primitive, p.size.x, p.size.y, p.size.z, p.area.x,
                       p.area.y, p.radius, p.height, p.segments, p.rings, p.subdivisions, p.resolution, p.seed,
                       p.uvTiles);
}

}  // namespace

void FieldCodec<std::shared_ptr<Mesh>>::read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    const std::string expected =
        fmt::format("a mesh: one of {}, a registered name (\"meshes/...\"), or an object {{\"primitive\": name, ...}}",
                    quotedList(primitiveNames()));
    const auto known = [](const std::string& name) {
        return std::find(primitiveNames().begin(), primitiveNames().end(), name) != primitiveNames().end();
    };
    MeshParams p;
    // The slash alone decides: "meshes/Crate" goes to the library, "box" to the primitives.
    if (j.is_string() && j.get_ref<const std::string&>().find('/') != std::string::npos) {
        v = MeshLibrary::get(j.get<std::string>());
        if (!v) c.fail(fmt::format("a registered mesh name (one of {})", quotedList(MeshLibrary::names())), j);
        return;
    }
    if (j.is_string()) {
        p.primitive = j.get<std::string>();
        if (!known(p.primitive)) c.fail(expected, j);
        defaultsFor(p);
    } else if (j.is_object()) {
        // Looked up ahead of the loop because the defaults and the allowed keys depend on it,
        // wherever it stands among the object's keys.
        const auto primitive = j.find("primitive");
        if (primitive == j.end()) c.fail(expected, j);
        {
            LoadContext::Step step(c, "primitive");
            if (!primitive->is_string() || !known(primitive->get<std::string>()))
                c.fail(fmt::format("one of {}", quotedList(primitiveNames())), *primitive);
        }
        p.primitive = primitive->get<std::string>();
        defaultsFor(p);
        const std::vector<std::string>& keys = keysOf(p.primitive);
        for (const auto& [key, value] : j.items()) {
            if (key == "primitive") continue;
            LoadContext::Step step(c, key);
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                c.fail(fmt::format("a {} parameter (one of: {})", p.primitive, quotedList(keys)));
            readParam(key, value, p, c);
        }
    } else {
        c.fail(expected, j);
    }
    // The lambda may capture p by reference since shared() calls it before returning, or not at
    // all when a live mesh is found.
    v = shared<Mesh>(keyOf(p), [&] {
        std::shared_ptr<Mesh> mesh = makeMesh(p);
        mesh->setName(p.primitive);
        return mesh;
    });
}

void FieldCodec<std::shared_ptr<Texture>>::read(const nlohmann::json& j, std::shared_ptr<Texture>& v, LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) c.fail("a texture name (\"textures/grass\") or null", j);
    v = TextureLibrary::get(j.get<std::string>());
    if (!v) c.fail(fmt::format("a registered texture name (one of {})", quotedList(TextureLibrary::names())), j);
}

void FieldCodec<std::shared_ptr<Material>>::read(const nlohmann::json& j, std::shared_ptr<Material>& v,
                                                 LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (j.is_string()) {
        std::string why;
        // On failure the library's reason in why becomes part of the load error.
        v = MaterialLibrary::get(j.get<std::string>(), &why);
        if (!v) c.fail(fmt::format("a material name, registered or a file under assets/ ({})", why), j);
        return;
    }
    if (!j.is_object()) c.fail("a material: a name (\"materials/TankOlive\"), an object of its fields, or null", j);
    auto made = std::make_shared<Material>();
    // Fields are read before the cache lookup, so each description is checked even when an equal
    // one is alive; on a hit this new material is discarded.
    readFields(fieldTable<Material>(), made.get(), j, c, "host.Material");
    // The key is the JSON text, not the resulting fields: an object that spells out a default
    // value and one that omits it get separate materials.
    v = shared<Material>(j.dump(), [&] {
        made->setName("material");
        return made;
    });
}

void FieldCodec<const TankStyle*>::read(const nlohmann::json& j, const TankStyle*& v, LoadContext& c) {
    // Null gets no special case here, unlike the other codecs: anything but a known name fails,
    // and v is assigned only after that check.
    const TankStyle* style = j.is_string() ? TankModels::style(j.get<std::string>()) : nullptr;
    if (!style) c.fail(fmt::format("a tank style (one of {})", quotedList(TankModels::names())), j);
    v = style;
}

}  // namespace host
