#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/content/AssetPath.h"
#include "host/content/CloneContext.h"
#include "host/content/FieldTable.h"
#include "host/content/LoadContext.h"
#include "host/content/TemplateRef.h"
#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

namespace host {

template <class T>
class Reflector;

// A class whose serialized fields are described by `static void reflect(host::Reflector<T>& r)`.
template <class T>
concept Reflected = requires(Reflector<T>& r) {
    T::reflect(r);
};

// Reads one field value from JSON. Specialize for a field type of your own:
//   template <> struct host::FieldCodec<Mesh*> { static void read(const nlohmann::json&, Mesh*&, host::LoadContext&);
//   };
// read() reports a wrong value with context.fail("what was expected", value).
template <class V, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(V) == 0, "no host::FieldCodec for this field type; specialize one");
};

// Copies one field from a live object to its copy (instantiate of a scene object). Plain
// assignment unless specialized; references are re-pointed into the copied hierarchy.
template <class V, class Enable = void>
struct FieldCopy {
    static void copy(V& to, const V& from, CloneContext& /*context*/) {
        if constexpr (std::is_copy_assignable_v<V>) to = from;
    }
};

// Writes one field value back as content JSON, for dumps of a running scene (references as
// object paths, null once gone). Specialize it in the same header as the type's FieldCodec, so
// every file that reflects such a field sees both; a type without one is written as a string
// saying so.
template <class V, class Enable = void>
struct FieldWrite {
    static nlohmann::json write(const V& /*value*/) { return "(no content form)"; }
};

// Value names of an enum, for content files. Specialize next to the enum:
//   template <> struct host::EnumNames<GameDifficulty> {
//       static constexpr std::array<std::pair<GameDifficulty, const char*>, 3> values{{
//           {GameDifficulty::Easy, "Easy"}, {GameDifficulty::Medium, "Medium"}, {GameDifficulty::Hard, "Hard"}}};
//   };
template <class E>
struct EnumNames;

namespace detail {
// The registered type name of a class, else its demangled C++ name.
std::string typeName(const std::type_info& type);

// Turns a field table's object pointer (to the most derived reflected class) into a pointer to
// one of its bases, one static_cast per base<>() step.
struct Adjust {
    std::vector<void* (*)(void*)> steps;
    template <class U>
    U* apply(void* p) const {
        for (auto step : steps) p = step(p);
        return static_cast<U*>(p);
    }
    template <class From, class To>
    Adjust then() const {
        Adjust next = *this;
        next.steps.push_back([](void* p) -> void* { return static_cast<To*>(static_cast<From*>(p)); });
        return next;
    }
};
}  // namespace detail

// Describes the serialized fields of T into a field table; see the note at the end.
template <class T>
class Reflector {
public:
    explicit Reflector(FieldTable& table) : table_(table) {}

    template <class V>
    Reflector& field(const char* name, V T::*member) {
        detail::Adjust adjust = adjust_;
        table_.add({name,
                    [adjust, member](void* self, const nlohmann::json& value, LoadContext& context) {
                        FieldCodec<V>::read(value, adjust.template apply<T>(self)->*member, context);
                    },
                    [adjust, member](void* self, const void* original, CloneContext& context) {
                        FieldCopy<V>::copy(adjust.template apply<T>(self)->*member,
                                           adjust.template apply<T>(const_cast<void*>(original))->*member, context);
                    },
                    [adjust, member](const void* self) {
                        return FieldWrite<V>::write(adjust.template apply<T>(const_cast<void*>(self))->*member);
                    }});
        return *this;
    }

    // Includes the fields of base class B (those B::reflect describes, with its own bases).
    template <class B>
    Reflector& base() {
        static_assert(std::is_base_of_v<B, T>, "base<B>() needs a base class of T");
        Reflector<B> inner(table_, adjust_.template then<T, B>());
        if constexpr (Reflected<B>) B::reflect(inner);
        return *this;
    }

private:
    template <class>
    friend class Reflector;

    Reflector(FieldTable& table, detail::Adjust adjust) : table_(table), adjust_(std::move(adjust)) {}

    FieldTable& table_;
    detail::Adjust adjust_;
};

// The field table of a reflected class, built once.
template <class T>
const FieldTable& fieldTable() {
    static const FieldTable table = [] {
        FieldTable t;
        Reflector<T> r(t);
        if constexpr (Reflected<T>) T::reflect(r);
        return t;
    }();
    return table;
}

// Reads a JSON object of field values into a reflected object; unknown names fail.
void readFields(const FieldTable& table, void* self, const nlohmann::json& fields, LoadContext& context,
                const std::string& typeName);

// Every field of a reflected object as a JSON object, by field name.
nlohmann::json writeFields(const FieldTable& table, const void* self);

// ---- built-in codecs -------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) c.fail("true or false", j);
        v = j.get<bool>();
    }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void read(const nlohmann::json& j, I& v, LoadContext& c) {
        const char* expected = std::is_signed_v<I> ? "an integer" : "a non-negative integer";
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) c.fail(expected, j);
            v = static_cast<I>(u);
        } else if (j.is_number_integer()) {
            const auto s = j.get<std::int64_t>();
            if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
                c.fail(expected, j);
            }
            v = static_cast<I>(s);
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
                   j.get<double>() >= static_cast<double>(std::numeric_limits<I>::min()) &&
                   j.get<double>() <= static_cast<double>(std::numeric_limits<I>::max())) {
            v = static_cast<I>(j.get<double>());  // 3.0 written by a tool
        } else {
            c.fail(expected, j);
        }
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void read(const nlohmann::json& j, F& v, LoadContext& c) {
        if (!j.is_number()) c.fail("a number", j);
        v = static_cast<F>(j.get<double>());
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) c.fail("a string", j);
        v = j.get<std::string>();
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const nlohmann::json& j, E& v, LoadContext& c) {
        static_assert(
            requires { EnumNames<E>::values; }, "specialize host::EnumNames for this enum");
        if (j.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (j.get_ref<const std::string&>() == name) {
                    v = value;
                    return;
                }
            }
        } else if (j.is_number_integer()) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (static_cast<std::int64_t>(value) == j.get<std::int64_t>()) {
                    v = value;
                    return;
                }
            }
        }
        std::string names;
        for (const auto& [value, name] : EnumNames<E>::values)
            names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", name);
        c.fail(fmt::format("one of {}", names), j);
    }
};

namespace detail {
// Reads an array of exactly n numbers into out; fails with what.
void readNumbers(const nlohmann::json& j, float* out, int n, const char* what, LoadContext& c);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, LoadContext& c) {
        detail::readNumbers(j, &v.x, 2, "an array of 2 numbers [x, y]", c);
    }
};

template <>
struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, LoadContext& c) {
        detail::readNumbers(j, &v.x, 3, "an array of 3 numbers [x, y, z]", c);
    }
};

// Vec4 and Color are one type: [x, y, z, w], [r, g, b] (alpha 1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Vec4> {
    static void read(const nlohmann::json& j, Vec4& v, LoadContext& c);
};

// Euler degrees [x, y, z] (the game's z-x-y order) or a quaternion {"x", "y", "z", "w"}.
template <>
struct FieldCodec<Quat> {
    static void read(const nlohmann::json& j, Quat& v, LoadContext& c);
};

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static void read(const nlohmann::json& j, Rect& v, LoadContext& c) {
        detail::readNumbers(j, &v.x, 4, "an array of 4 numbers [x, y, width, height]", c);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void read(const nlohmann::json& j, std::vector<V>& v, LoadContext& c) {
        if (!j.is_array()) c.fail("an array", j);
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Step step(c, i);
            FieldCodec<V>::read(j[i], v[i], c);
        }
    }
};

template <class V, std::size_t N>
struct FieldCodec<std::array<V, N>> {
    static void read(const nlohmann::json& j, std::array<V, N>& v, LoadContext& c) {
        if (!j.is_array() || j.size() != N) c.fail(fmt::format("an array of {}", N), j);
        for (std::size_t i = 0; i < N; ++i) {
            LoadContext::Step step(c, i);
            FieldCodec<V>::read(j[i], v[i], c);
        }
    }
};

// "id" (an object, or its first component of the field's type), "id:Type.Name" (that component),
// "instance/inner" (inside a template instance), or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "Ref fields name a SceneObject or a component type");
    static void read(const nlohmann::json& j, Ref<T>& v, LoadContext& c) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
            c.fail("a reference \"id\" or \"id:Type\", or null", j);
        }
        ReferenceSlot slot;
        Ref<T>* field = &v;
        if constexpr (std::is_same_v<T, SceneObject>) {
            slot.toObject = true;
            slot.typeName = "an object";
            slot.assign = [field](SceneObject* object, Component*) { *field = Ref<SceneObject>(object); };
        } else {
            slot.accepts = [](const Component& target) { return dynamic_cast<const T*>(&target) != nullptr; };
            slot.typeName = "a " + detail::typeName(typeid(T)) + " component";
            slot.assign = [field](SceneObject*, Component* component) { *field = Ref<T>(dynamic_cast<T*>(component)); };
        }
        c.reference(j.get<std::string>(), std::move(slot));
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& v, LoadContext& c);
};

template <>
struct FieldCodec<AssetPath> {
    static void read(const nlohmann::json& j, AssetPath& v, LoadContext& c);
};

// Any other class with a reflect function reads as an object of its fields.
template <class S>
struct FieldCodec<S, std::enable_if_t<Reflected<S> && !std::is_base_of_v<Object, S>>> {
    static void read(const nlohmann::json& j, S& v, LoadContext& c) {
        readFields(fieldTable<S>(), &v, j, c, detail::typeName(typeid(S)));
    }
};

// ---- copies ----------------------------------------------------------------------------------

template <class T>
struct FieldCopy<Ref<T>> {
    static void copy(Ref<T>& to, const Ref<T>& from, CloneContext& context) { to = context.remap(from); }
};

template <class V>
struct FieldCopy<std::vector<V>> {
    static void copy(std::vector<V>& to, const std::vector<V>& from, CloneContext& context) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCopy<V>::copy(to[i], from[i], context);
    }
};

template <class V, std::size_t N>
struct FieldCopy<std::array<V, N>> {
    static void copy(std::array<V, N>& to, const std::array<V, N>& from, CloneContext& context) {
        for (std::size_t i = 0; i < N; ++i) FieldCopy<V>::copy(to[i], from[i], context);
    }
};

template <class S>
struct FieldCopy<S, std::enable_if_t<Reflected<S> && !std::is_base_of_v<Object, S>>> {
    static void copy(S& to, const S& from, CloneContext& context) {
        if constexpr (std::is_copy_assignable_v<S>) to = from;
        for (const auto& f : fieldTable<S>().fields()) f.copy(&to, &from, context);
    }
};

// ---- writes ---------------------------------------------------------------------------------

namespace detail {
// The shortest text that reads back as the same float (0.72, not 0.7200000286102295).
nlohmann::json floatJson(float value);
// "root/child" of the object, "root/child:Type.Name" of a component; null for none.
nlohmann::json referenceJson(const SceneObject* object, const Component* component);
}  // namespace detail

template <>
struct FieldWrite<bool> {
    static nlohmann::json write(bool v) { return v; }
};

template <class I>
struct FieldWrite<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static nlohmann::json write(I v) { return v; }
};

template <class F>
struct FieldWrite<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static nlohmann::json write(F v) { return detail::floatJson(static_cast<float>(v)); }
};

template <>
struct FieldWrite<std::string> {
    static nlohmann::json write(const std::string& v) { return v; }
};

template <class E>
struct FieldWrite<E, std::enable_if_t<std::is_enum_v<E>>> {
    static nlohmann::json write(E v) {
        if constexpr (requires { EnumNames<E>::values; }) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (value == v) return name;
            }
        }
        return static_cast<std::int64_t>(v);
    }
};

template <int N>
struct FieldWrite<glm::vec<N, float>> {
    static nlohmann::json write(const glm::vec<N, float>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < N; ++i) out.push_back(detail::floatJson(v[i]));
        return out;
    }
};

// Euler degrees [x, y, z], as files write rotations.
template <>
struct FieldWrite<Quat> {
    static nlohmann::json write(const Quat& v);
};

template <>
struct FieldWrite<Rect> {
    static nlohmann::json write(const Rect& v) {
        return {detail::floatJson(v.x), detail::floatJson(v.y), detail::floatJson(v.width),
                detail::floatJson(v.height)};
    }
};

template <class V>
struct FieldWrite<std::vector<V>> {
    static nlohmann::json write(const std::vector<V>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& item : v) out.push_back(FieldWrite<V>::write(item));
        return out;
    }
};

template <class V, std::size_t N>
struct FieldWrite<std::array<V, N>> {
    static nlohmann::json write(const std::array<V, N>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& item : v) out.push_back(FieldWrite<V>::write(item));
        return out;
    }
};

template <class T>
struct FieldWrite<Ref<T>> {
    static nlohmann::json write(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::referenceJson(v.get(), nullptr);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            const Component* c = v.get();
            return detail::referenceJson(c ? c->sceneObject() : nullptr, c);
        } else {
            return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);  // an asset by its name
        }
    }
};

template <>
struct FieldWrite<TemplateRef> {
    static nlohmann::json write(const TemplateRef& v) { return v ? nlohmann::json(v.path) : nlohmann::json(nullptr); }
};

template <>
struct FieldWrite<AssetPath> {
    static nlohmann::json write(const AssetPath& v) { return v ? nlohmann::json(v.path) : nlohmann::json(nullptr); }
};

template <class S>
struct FieldWrite<S, std::enable_if_t<Reflected<S> && !std::is_base_of_v<Object, S>>> {
    static nlohmann::json write(const S& v) { return writeFields(fieldTable<S>(), &v); }
};

}  // namespace host

// Notes
// - A component class describes its serialized fields in a static function:
//     static void reflect(host::Reflector<Tank>& r) {
//         r.base<DamageManager>().field("TankSpeed", &Tank::TankSpeed).field("Turret", &Tank::Turret);
//     }
//   base<B>() pulls in B::reflect, so each class lists only the fields it declares. A class that
//   writes no reflect of its own has no serialized fields, even when a base has some: a registered
//   derived class must write reflect (possibly just r.base<B>()).
// - Field names in files are the names given to field(), letter for letter.
// - A plain struct with a reflect function (not an Object) can be a field type: it reads from a
//   JSON object of its fields, and arrays of it from arrays of such objects.
