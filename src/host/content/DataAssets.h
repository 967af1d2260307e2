#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "host/content/Reflect.h"
#include "host/core/Object.h"

namespace host {

// Data assets: one object per class, read from assets/<Name>.json
//   { "class": "GameSettings", "fields": { "defaultMoney": 500 } }
// and kept for the whole run. Classes are registered by name, as components are.
class DataAssets final {
public:
    // Registers T (an Object, default-constructible, with a reflect function) under name.
    template <class T>
    static void add(std::string name) {
        static_assert(std::is_base_of_v<Object, T>, "a data asset class derives from host::Object");
        addClass(
            std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Object>(std::make_unique<T>()); },
            [](Object& o) -> void* { return static_cast<T*>(&o); }, fieldTable<T>());
    }

    // The asset of T's class, loaded on first use and cached by name; none when there is no such
    // file (the next call looks again), when the file is bad (logged once: it is read again only
    // once it changes) or T is not registered.
    template <class T>
    static T* load() {
        return dynamic_cast<T*>(load(typeid(T)));
    }
    static Object* load(std::string_view name);
    static Object* load(const std::type_info& type);

    // Drops every loaded asset (they are destroyed; references to them test false).
    static void clear();

private:
    using Create = std::unique_ptr<Object> (*)();
    using Self = void* (*)(Object&);
    static void addClass(std::string name, std::type_index type, Create create, Self self, const FieldTable& fields);
};

}  // namespace host
