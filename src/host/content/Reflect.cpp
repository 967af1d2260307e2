/*
 * Moves values between JSON and the fields of an object through its class's field table. Reading
 * follows the names present in the JSON, so fields it omits keep their current values; each value
 * goes to its field's codec. Failures throw through LoadContext, so fields read before the bad one
 * stay changed. Writing goes through the table instead, and yields one notation where reading
 * accepts several, as for rotations.
 */
#include "host/content/Reflect.h"

namespace host {

void readFields(const FieldTable& table, void* self, const nlohmann::json& fields, LoadContext& context,
                const std::string& typeName) {
    if (!fields.is_object()) context.fail(fmt::format("an object of {} fields", typeName), fields);
    for (const auto& [name, value] : fields.items()) {
        // Opened before the lookup, so an unknown name is reported at its own pointer rather than
        // at the enclosing object's.
        LoadContext::Step step(context, name);
        const FieldTable::Field* field = table.find(name);
        if (!field) context.fail(fmt::format("a field of {} (one of: {})", typeName, table.names()));
        field->read(self, value, context);
    }
}

namespace detail {

// Fills n consecutive floats, so callers pass the first member of a type that stores its
// components side by side. A wrong length is reported for the array, a wrong element at its own
// index, after earlier elements have been stored.
void readNumbers(const nlohmann::json& j, float* out, int n, const char* what, LoadContext& c) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(n)) c.fail(what, j);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            LoadContext::Step step(c, static_cast<std::size_t>(i));
            c.fail("a number", j[i]);
        }
        out[i] = j[i].get<float>();
    }
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHexColor(const std::string& s, Vec4& out) {
    // Seven or nine characters are "#" plus three or four digit pairs, which keeps s[i + 1] in
    // range and k below 4.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hexDigit(s[i]);
        const int lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "#FF8000" gives 1, 128/255 (about 0.502) and 0; with no fourth pair, alpha keeps its
        // initial 1.
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace
}  // namespace detail

void FieldCodec<Vec4>::read(const nlohmann::json& j, Vec4& v, LoadContext& c) {
    constexpr const char* kWhat = "[x, y, z, w], a colour [r, g, b(, a)] in 0..1 or \"#RRGGBB(AA)\"";
    if (j.is_string()) {
        if (!detail::parseHexColor(j.get_ref<const std::string&>(), v)) c.fail(kWhat, j);
        return;
    }
    if (j.is_array() && j.size() == 3) {
        detail::readNumbers(j, &v.x, 3, kWhat, c);
        // Set explicitly, since readNumbers wrote only three floats and v may hold an earlier
        // value.
        v.w = 1;
        return;
    }
    detail::readNumbers(j, &v.x, 4, kWhat, c);
}

void FieldCodec<Quat>::read(const nlohmann::json& j, Quat& v, LoadContext& c) {
    constexpr const char* kWhat = "euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}";
    if (j.is_array()) {
        Vec3 degrees;
        detail::readNumbers(j, &degrees.x, 3, kWhat, c);
        v = math::euler(degrees);
        return;
    }
    // A size of four, together with the four lookups below, rules out both missing and extra keys.
    if (!j.is_object() || j.size() != 4) c.fail(kWhat, j);
    float q[4];
    const char* keys[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i) {
        const auto it = j.find(keys[i]);
        if (it == j.end() || !it->is_number()) c.fail(kWhat, j);
        q[i] = it->get<float>();
    }
    // The constructor takes w first, unlike the order of keys.
    const Quat raw(q[3], q[0], q[1], q[2]);
    // Tested before normalising, which would divide by a length near zero. Other lengths are
    // accepted: x, y, z, w of 0, 0, 0, 2 becomes 0, 0, 0, 1.
    if (glm::length(raw) < math::kEpsilon) c.fail("a quaternion of non-zero length", j);
    v = math::normalize(raw);
}

void FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& v, LoadContext& c) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) c.fail("a template path or null", j);
    // Throws on a bad path, so v.path is replaced only after the check passes.
    c.checkTemplate(j.get<std::string>());
    v.path = j.get<std::string>();
}

void FieldCodec<AssetPath>::read(const nlohmann::json& j, AssetPath& v, LoadContext& c) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) c.fail("a content path or null", j);
    // Stores the normalised path that contentPath returns, not the text as written.
    v.path = c.contentPath(j.get<std::string>());
}

}  // namespace host

namespace host {

nlohmann::json writeFields(const FieldTable& table, const void* self) {
    nlohmann::json out = nlohmann::json::object();
    for (const FieldTable::Field& f : table.fields()) {
        // A field without a writer is left out of the result, not written as null.
        if (f.write) out[f.name] = f.write(self);
    }
    return out;
}

namespace detail {

nlohmann::json floatJson(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);  // "inf", "nan": JSON has no number for them
    constexpr float kWhole = 1e15f;                              // whole numbers below this are written as such
    // The bound also keeps the cast within int64_t; a larger value such as 1e20 takes the last
    // return.
    if (std::floor(value) == value && std::fabs(value) < kWhole)
        return static_cast<std::int64_t>(value);  // 100, not 100.0
    // Formatting as float first drops the digits that widening would expose: 0.1f becomes "0.1"
    // and then the double 0.1, not 0.10000000149011612.
    return std::stod(fmt::format("{}", value));
}

// The object is tested first, so a component that has no object is also written as null.
nlohmann::json referenceJson(const SceneObject* object, const Component* component) {
    if (!object) return nullptr;
    if (!component) return object->path();
    return object->path() + ":" + typeName(typeid(*component));
}

}  // namespace detail

nlohmann::json FieldWrite<Quat>::write(const Quat& v) { return FieldWrite<Vec3>::write(math::eulerAngles(v)); }

}  // namespace host
